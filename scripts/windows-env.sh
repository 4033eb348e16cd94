# Sourced by the Windows scripts with the folder scripts/windows-deps printed: the CMake options
# of a Windows build (windows_cmake, windows_toolchain) and what Wine needs to run its programs
# (the Qt DLLs and the compiler's runtime on WINEPATH, quiet, without Mono and Gecko).
windows_deps=$1
windows_toolchain="$PWD/cmake/mingw-w64.cmake"
windows_cmake=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DZELK_WINDOWS_DEPS="$windows_deps"
  -DCMAKE_PREFIX_PATH="$windows_deps" -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
# libstdc++-6.dll and libgcc_s_seh-1.dll; libwinpthread-1.dll.
windows_runtime=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
  /usr/x86_64-w64-mingw32/lib)
export WINEPATH="$windows_deps/bin;${windows_runtime[0]};${windows_runtime[1]}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
