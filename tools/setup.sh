# Shared set-up of build.sh and test.sh: installs the Debian packages the
# build and the tests need, once. Sourced, not run.
qv_packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev googletest
  libzip-dev libelf-dev libtclap-dev
  python3 python3-pyelftools binutils elfutils file
  zip unzip srecord mcpp cpp libxml2-utils bison make ccache
  clang-14 llvm-14-dev libclang-14-dev libclang-cpp14-dev dwarfdump llvm gdb
)

qv_setup() {
  local missing=()
  local p
  for p in "${qv_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# qv_build DIR [cmake options...]: configures DIR and builds it. CMake runs
# again, from a fresh cache, whenever the options differ from those DIR was
# last configured with (kept in DIR/.qv_options), so a changed or dropped
# -D takes effect; the compiled objects are kept.
qv_build() {
  local dir=$1
  shift
  local options
  options=$(printf '%s\n' "$@")
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.qv_options" 2>/dev/null)" != "$options" ]; then
    rm -f "$dir/.qv_options" "$dir/CMakeCache.txt"
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    printf '%s\n' "$options" > "$dir/.qv_options"
  fi
  cmake --build "$dir" -- --quiet
}
