# Shared by the scripts: installing what is missing from Debian's packages, and handing the
# folders a script made back to the user who ran it with sudo. Sourced, not run.

# Installs what scripts/debian-packages lists for any of the given purposes and is missing, with
# the packages named in $EXTRA_PACKAGES.
kinemor_install_for() {
  local list purposes="$*"
  list="$(awk -v purposes=" $purposes " '
    /^#/ || NF < 2 { next }
    { for (i = 2; i <= NF; i++) if (index(purposes, " " $i " ")) { print $1; next } }
  ' "$(dirname "${BASH_SOURCE[0]}")/debian-packages")"
  # shellcheck disable=SC2086
  kinemor_install_missing $list ${EXTRA_PACKAGES:-}
}

# Installs the named packages that are not installed yet. Only this step needs root: a normal
# user who has them all goes on without it.
kinemor_install_missing() {
  local missing="" p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "Missing Debian packages:$missing" >&2
    echo "Install them as root (sudo apt-get install$missing), or run this script once with sudo." >&2
    exit 1
  fi
  echo "Installing:$missing"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# A script run with sudo builds as root; the folders and files it leaves in the repository
# then go back to the user who called sudo, so that a later run without sudo can use them.
kinemor_give_back() {
  if [ "$(id -u)" = 0 ] && [ -n "${SUDO_UID:-}" ] && [ -n "${SUDO_GID:-}" ]; then
    chown -R "$SUDO_UID:$SUDO_GID" "$@"
  fi
}
