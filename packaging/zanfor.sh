#!/bin/sh
# zanfor: starts the lucky-draw show of the installed program in the
# operator's show folder, where its lists, settings and results are kept.
#
#   zanfor                  the show in ~/抽奖, made on first use with the sample
#                           list and prize pictures
#   zanfor --folder DIR     the show in DIR, made the same way when it is missing
#   zanfor --check [DIR]    whether the show in ~/抽奖 (or DIR) is whole
set -eu

here=$(dirname "$(readlink -f "$0")")
program="$here/../lib/zanfor/zanfor"
sample="$here/../share/zanfor/sample"
folder="${HOME:?}/抽奖"

usage() {
    echo "usage: zanfor [--folder DIR] [--check [DIR]]" >&2
    exit "$1"
}

check=
while [ $# -gt 0 ]; do
    case $1 in
    --folder)
        [ $# -ge 2 ] || usage 2
        folder=$2
        shift 2
        ;;
    --folder=*)
        folder=${1#--folder=}
        shift
        ;;
    --check)
        check=yes
        shift
        if [ $# -gt 0 ]; then
            folder=$1
            shift
        fi
        ;;
    -h | --help) usage 0 ;;
    *) usage 2 ;;
    esac
done

if [ -n "$check" ]; then
    exec "$program" --check "$folder"
fi

# A new show folder is filled whole or not at all: the samples are copied
# beside it first, then the copy takes its name.
if [ ! -e "$folder" ]; then
    parent=$(dirname "$folder")
    mkdir -p "$parent"
    part="$folder.part.$$"
    rm -rf "$part"
    cp -R "$sample" "$part"
    chmod -R u+w "$part"
    mv "$part" "$folder"
fi
exec "$program" --folder "$folder"
