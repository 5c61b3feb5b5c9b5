# Warnings for the project's own targets. Third-party code is not affected.
function(ladoris_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow)
    get_target_property(_no_conv ${target} LADORIS_NO_CONVERSION_WARNINGS)
    if(NOT _no_conv)
        target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
    endif()
endfunction()
