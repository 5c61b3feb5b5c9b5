# Fails when a source file of ours does not follow the root .clang-format.
file(GLOB_RECURSE sources
    "${ROOT}/app/*.cpp" "${ROOT}/app/*.h" "${ROOT}/ui/*.cpp" "${ROOT}/ui/*.h"
    "${ROOT}/theory/*.cpp" "${ROOT}/theory/*.h" "${ROOT}/fingerings/*.cpp" "${ROOT}/fingerings/*.h"
    "${ROOT}/model/*.cpp" "${ROOT}/model/*.h" "${ROOT}/sound/*.cpp" "${ROOT}/sound/*.h"
    "${ROOT}/tuner/*.cpp" "${ROOT}/tuner/*.h" "${ROOT}/platform/*.cpp" "${ROOT}/platform/*.h"
    "${ROOT}/files/*.cpp" "${ROOT}/files/*.h" "${ROOT}/diagram/*.cpp" "${ROOT}/diagram/*.h"
    "${ROOT}/resources/*.cpp" "${ROOT}/resources/*.h" "${ROOT}/tools/*.cpp" "${ROOT}/tools/*.h"
    "${ROOT}/tunings/*.cpp" "${ROOT}/tunings/*.h"
    "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h" "${ROOT}/bench/*.cpp" "${ROOT}/bench/*.h"
    "${ROOT}/fuzz/*.cpp" "${ROOT}/fuzz/*.h")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
    WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Files not formatted by .clang-format:\n${errors}")
endif()
