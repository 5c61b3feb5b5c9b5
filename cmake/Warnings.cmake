# Warnings for the project's own targets. Third-party code is not affected.
# The dev and asan presets make them errors (CMAKE_COMPILE_WARNING_AS_ERROR); a
# release build leaves them warnings, so a newer compiler's new ones stop nobody.
function(ladoris_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
    get_target_property(_no_conv ${target} LADORIS_NO_CONVERSION_WARNINGS)
    if(NOT _no_conv)
        target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
    endif()
    # GCC 12 reports -Wrestrict inside libstdc++'s own string code at -O2/-O3 for
    # plain concatenations (GCC bug 105329); it says nothing about our code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()
