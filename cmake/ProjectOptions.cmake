# Every target links zelk_options: one place for the standard, warnings and sanitizers.
add_library(zelk_options INTERFACE)
target_compile_features(zelk_options INTERFACE cxx_std_20)
target_compile_options(zelk_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 warns falsely about std::string concatenation at -O2 and above (GCC bug 105329):
# "literal" + std::string would otherwise break every optimised build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zelk_options INTERFACE -Wno-restrict)
endif()
if(ZELK_WARNINGS_AS_ERRORS)
  target_compile_options(zelk_options INTERFACE -Werror)
endif()
if(ZELK_SANITIZE)
  target_compile_options(zelk_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zelk_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZELK_FUZZ)
  # Coverage for the fuzzer in every library; only the fuzz targets link its driver.
  target_compile_options(zelk_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zelk_options INTERFACE -fsanitize=address,undefined)
endif()
