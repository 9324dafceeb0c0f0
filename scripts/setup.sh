# Shared by the scripts beside it: installs what is missing, and builds a preset.
#   --jobs N    builds with N processes, the optimising link included (default: CMAKE_BUILD_PARALLEL_LEVEL, or all)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# take_jobs ARGUMENT...: sets `jobs`, and leaves the other arguments in `arguments`.
take_jobs() {
  jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
  arguments=()
  while (($#)); do
    case $1 in
      --jobs)
        (($# > 1)) || { echo "--jobs needs a number: --jobs N" >&2; exit 2; }
        jobs=$2
        shift
        ;;
      --jobs=*) jobs=${1#--jobs=} ;;
      *) arguments+=("$1") ;;
    esac
    shift
  done
  [[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "--jobs needs a number, not '$jobs'" >&2; exit 2; }
  export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
}

# The packages of scripts/packages.txt that `purpose` needs: play, or test or fuzz for all.
needed_packages() {
  awk -v purpose="$1" '
    /^# [A-Z]/ { group = $2 }
    { sub(/#.*/, "") }
    purpose != "play" || group != "Testing" { for (field = 1; field <= NF; ++field) print $field }
  ' "$root/scripts/packages.txt"
}

# install_packages PURPOSE: play, test or fuzz.
install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not a Debian system: install the equivalents of scripts/packages.txt yourself." >&2
    return
  fi
  local package missing=() sudo=()
  for package in $(needed_packages "$1"); do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "These packages are missing: ${missing[*]}" >&2
      echo "As root, install them with:" >&2
      echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PURPOSE PRESET [TARGET...]: what `install_packages` needs, then the targets (all of them by default). Testing
# requires the test libraries in the configuration; `jobs` bounds the optimising link as well.
build() {
  local purpose=$1 preset=$2
  shift 2
  install_packages "$purpose"
  local cache=$root/build/$preset/CMakeCache.txt settings=(-DLODEWORKS_LTO_JOBS="$jobs")
  [[ $purpose == test ]] && settings+=(-DLODEWORKS_TESTS=ON)
  local setting
  for setting in "${settings[@]}"; do
    if [[ ! -f $root/build/$preset/build.ninja ]] || ! grep -qx -- "${setting#-D}" <(sed 's/:[A-Z]*=/=/' "$cache"); then
      cmake -S "$root" --preset "$preset" --log-level=WARNING "${settings[@]}"
      break
    fi
  done
  cmake --build "$root/build/$preset" --parallel "$jobs" --target "${@:-all}"
}
