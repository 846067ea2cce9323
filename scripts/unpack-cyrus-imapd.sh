#!/usr/bin/env bash
# Unpacks Debian's cyrus-imapd package into a folder of the build tree, where the
# integration tests find Cyrus's imapd. Installing the package would remove
# dovecot-imapd, which the tests need as well.
# Usage: scripts/unpack-cyrus-imapd.sh FOLDER
# Idempotent: when FOLDER already holds the version matching the installed
# cyrus-common, it touches nothing and needs no network. Exits with 77 when it
# cannot unpack here (no cyrus-common, no package to download).
set -euo pipefail

folder=${1:?usage: unpack-cyrus-imapd.sh FOLDER}
stamp=$folder/version
cannot=77

if ! version=$(dpkg-query -W -f='${Version}' cyrus-common 2>/dev/null) || [[ -z $version ]]; then
  echo "unpack-cyrus-imapd: cyrus-common is not installed (scripts/setup.sh installs it)" >&2
  exit $cannot
fi
if [[ -f $stamp && $(<"$stamp") == "$version" ]]; then
  exit 0
fi

download=$(mktemp -d)
trap 'rm -rf "$download" "$folder.partial"' EXIT
echo "unpack-cyrus-imapd: fetching cyrus-imapd $version"
# imapd links against cyrus-common's libraries, so it must be the very same version.
if ! (cd "$download" && apt-get download -q=2 -o APT::Sandbox::User=root "cyrus-imapd=$version"); then
  echo "unpack-cyrus-imapd: could not download cyrus-imapd $version" >&2
  exit $cannot
fi
rm -rf "$folder.partial"
mkdir -p "$(dirname "$folder")"
dpkg-deb -x "$download"/cyrus-imapd_*.deb "$folder.partial"
echo "$version" >"$folder.partial/version"
rm -rf "$folder"
mv "$folder.partial" "$folder"
