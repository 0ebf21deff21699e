# Sourced by scripts/setup and scripts/test: the Debian packages and the
# installer (only what is missing; apt-get update first).

# What building and running the program need.
lv_build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n libgl-dev
  # The dark style sheet (compiled into the program) and the report's font.
  python3-qdarkstyle fonts-liberation
  libavahi-compat-libdnssd-dev
)

# What only the tests need.
lv_test_packages=(
  # ThreadSanitizer and libFuzzer builds, and their linker (gold warns
  # about every sanitizer helper symbol of a clang AddressSanitizer link).
  clang libclang-rt-14-dev lld
  # Servers for the cue transfer tests (started by the tests on 127.0.0.1).
  python3-pyftpdlib atftpd
  # PDF checks of the configuration report.
  poppler-utils
  # The wider font the form walk lays the property dialog out in.
  fonts-dejavu-core
)

lv_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# lv_install_packages PACKAGE...: installs those not installed yet.
lv_install_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  lv_sudo apt-get update
  DEBIAN_FRONTEND=noninteractive lv_sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

lv_install_test_packages() {
  lv_install_packages "${lv_test_packages[@]}"
  # The atftpd package starts a TFTP server on UDP 69 of every address; the
  # tests start their own on loopback only.
  if [ -d /run/systemd/system ] && command -v systemctl >/dev/null; then
    lv_sudo systemctl disable --now atftpd.socket atftpd.service 2>/dev/null || true
  fi
}
