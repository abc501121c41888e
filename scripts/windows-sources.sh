# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/windows-sdk and scripts/windows-research: fetches
# Debian source packages with `apt-get source` from the mirrors of the
# machine's own sources list, read through a private apt configuration in
# the folder $work: the system's apt setup is not changed.
#
#     fetch PACKAGE VERSION    unpacks the source into $work/src-PACKAGE

# A private apt: the machine's deb lines again as deb-src lines.
apt=$work/apt
mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/archives/partial"
: >"$apt/sources.list"
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file"
  echo
done >"$apt/parts/tarpen-src.sources"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$file"
done >>"$apt/sources.list"
apt_get() {
  apt-get -q -o Dir::Etc::SourceList="$apt/sources.list" \
    -o Dir::Etc::SourceParts="$apt/parts" -o Dir::State::Lists="$apt/lists" \
    -o Dir::Cache::Archives="$apt/archives" -o APT::Sandbox::User=root "$@"
}

fetch() { # PACKAGE VERSION
  if [ ! -f "$work/$1.fetched" ]; then
    [ -f "$apt/updated" ] || { apt_get update >"$work/fetch.log" 2>&1 || { cat "$work/fetch.log"; exit 1; }; : >"$apt/updated"; }
    rm -rf "$work/src-$1"
    mkdir -p "$work/src-$1"
    (cd "$work/src-$1" && apt_get source "$1=$2" >"$work/fetch.log" 2>&1) || { cat "$work/fetch.log"; exit 1; }
    : >"$work/$1.fetched"
  fi
}
# The folder the source unpacked into.
source_of() { # PACKAGE
  find "$work/src-$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}
