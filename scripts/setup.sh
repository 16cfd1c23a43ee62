# Shared set-up for run.sh and test.sh (sourced, not run): installs the Debian packages the build
# needs, but only those not installed yet, so a second run goes straight to the build.
# shellcheck shell=bash

PELLWAY_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev
  nlohmann-json3-dev libcli11-dev libicu-dev libfontconfig-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev clang-format
  desktop-file-utils appstream lintian dpkg-dev file man-db
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
)

pellway_install_missing() {
  local missing=()
  local pkg
  for pkg in "${PELLWAY_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null | grep -q '^ii'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  # A fresh machine often runs its own package updates at boot: wait for their lock instead of failing.
  local lock=(-o DPkg::Lock::Timeout=600)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"
}

# Parallel build jobs: every core, but at most 8 (a shared workstation stays usable).
pellway_build_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  if [ "$n" -gt 8 ]; then n=8; fi
  echo "${PELLWAY_BUILD_JOBS:-$n}"
}
