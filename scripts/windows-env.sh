# Sourced by the Windows scripts with the folder scripts/windows-deps printed: the Windows build
# in build/windows (configure_windows_build, one for the tests and the download, so neither
# compiles what the other did) and what Wine needs to run its programs (the Qt DLLs and the
# compiler's runtime on WINEPATH, quiet, without Mono and Gecko).
windows_deps=$1
windows_toolchain="$PWD/cmake/mingw-w64.cmake"
windows_build="$PWD/build/windows"
# libstdc++-6.dll and libgcc_s_seh-1.dll; libwinpthread-1.dll.
windows_runtime=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
  /usr/x86_64-w64-mingw32/lib)
export WINEPATH="$windows_deps/bin;${windows_runtime[0]};${windows_runtime[1]}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# The programs' icon, drawn by the project's own icon code in a small build for this machine
# (a Windows program cannot run here to draw it).
windows_icon() {
  local host="$PWD/build/host-tools"
  scripts/install-deps >/dev/null
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELK_TESTS=OFF -DZELK_BENCH=OFF \
    >/dev/null
  cmake --build "$host" --parallel "$(nproc)" --target app-icon >/dev/null
  "$host/tools/app-icon/app-icon" "$host/zelk-manager.ico" 2>/dev/null
  echo "$host/zelk-manager.ico"
}

configure_windows_build() {
  # GoogleTest from Debian's sources, built once with the same compiler.
  local gtest="$windows_build/googletest"
  if [[ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
    cmake --build "$gtest/build" --parallel "$(nproc)" >/dev/null
    cmake --install "$gtest/build" >/dev/null
  fi
  cmake -S . -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DZELK_WARNINGS_AS_ERRORS=ON \
    -DZELK_WINDOWS_DEPS="$windows_deps" -DCMAKE_PREFIX_PATH="$windows_deps" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DGTest_DIR="$gtest/install/lib/cmake/GTest" -DZELK_WINDOWS_ICON="$(windows_icon)" >/dev/null
}
