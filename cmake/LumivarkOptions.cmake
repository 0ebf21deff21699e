# Compile options for the project's own targets (never for Qt or the system).
add_library(lv_options INTERFACE)
target_compile_options(lv_options INTERFACE -Wall -Wextra -Wpedantic)
if(LV_WERROR)
  target_compile_options(lv_options INTERFACE -Werror)
endif()
target_compile_definitions(lv_options INTERFACE
  QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)

if(LV_SANITIZE)
  target_compile_options(lv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lv_options INTERFACE -fsanitize=address,undefined)
endif()
if(LV_TSAN)
  target_compile_options(lv_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(lv_options INTERFACE -fsanitize=thread)
endif()
# Fuzzing: the project's code gets libFuzzer's coverage hooks and the
# address and undefined-behaviour checks; only the fuzz executables link
# libFuzzer itself (tests/fuzz).
if(LV_FUZZ)
  target_compile_options(lv_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lv_options INTERFACE -fsanitize=address,undefined)
endif()

# Unity builds of the program's libraries and the simulated devices: a
# library's sources are compiled eight at a time as one, so the Qt headers
# behind them are parsed once per eight sources instead of once per source
# (parsing is most of a source's compile time, at -O2 as well: the
# libraries compile in well under half the CPU time). Every build does
# this, the user's included: the tests run the objects users run.
# scripts/unity-names (a core test) keeps the sources fit for it.
option(LV_UNITY_BUILD "Compile the libraries' sources in batches (unity builds)" ON)
function(lv_unity_build target)
  if(LV_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()
