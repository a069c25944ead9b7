#!/usr/bin/env bash
# Packs the Windows programs into a zip that runs where it is unpacked: the
# two executables (with the C and C++ runtimes and libpng linked in), the
# toolkit's DLL, a short README in Russian and English, and the licences of
# the code that ships inside. The zip appears whole or not at all.
#   windowsPackage.sh BUILD PREFIX ZIP
#   BUILD: the Windows build folder; PREFIX: where the toolkit was installed.
set -euo pipefail
build=$1
prefix=$2
zipFile=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
folder="$staging/matrix-transforms"
mkdir -p "$folder/licenses"
cp "$build/matrix-transforms.exe" "$build/matrix-transforms-lab.exe" "$prefix/bin/libfreeglut.dll" "$folder/"

# The licences of freeglut, libpng and zlib, and of the mingw-w64 runtime
# and GCC's libraries linked into the executables.
source "$root/scripts/lib/tooling.sh"
fetchSource "$root/build/toolkit" freeglut  # the sources the build used, kept in the build tree
cp "$sourceDir/COPYING" "$folder/licenses/freeglut.txt"
fetchSource "$root/build/toolkit" libpng1.6
cp "$sourceDir/LICENSE" "$folder/licenses/libpng.txt"
cp /usr/share/doc/libz-mingw-w64/copyright "$folder/licenses/zlib.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$folder/licenses/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$folder/licenses/gcc-runtime.txt"

# Notepad and the rest read the README as UTF-8 by its byte-order mark.
{
    printf '\xef\xbb\xbf'
    cat <<'EOF'
Матричные преобразования
========================

Семь сцен показывают матричные преобразования OpenGL.

  matrix-transforms.exe      просмотр сцен
  matrix-transforms-lab.exe  те же сцены и окно с их матрицами (--help: параметры)

Правая кнопка мыши открывает меню сцен. Стрелки поворачивают сцену
(в сцене 7 ведут камеру). На Windows меню сцен написано латиницей:
меню рисует библиотека окна своими шрифтами, в которых нет кириллицы.

Файлы должны лежать в одной папке: программам нужна libfreeglut.dll.
Лицензии библиотек внутри пакета лежат в папке licenses.


Matrix transformations
======================

Seven scenes that show OpenGL's matrix transformations.

  matrix-transforms.exe      the viewer
  matrix-transforms-lab.exe  the same scenes beside a window of their matrices (--help: options)

The right mouse button opens the menu of the scenes. The arrow keys turn the
scene (in scene 7 they walk the camera). On Windows the menu's labels are
transliterated: the window toolkit draws its menu with fonts of its own, which
have no Cyrillic.

Keep the files in one folder: the programs need libfreeglut.dll.
The licences of the libraries in this package are in the licenses folder.
EOF
} | sed 's/$/\r/' >"$folder/README.txt"

mkdir -p "$(dirname "$zipFile")"
zipFile="$(cd "$(dirname "$zipFile")" && pwd)/$(basename "$zipFile")"
partial="$zipFile.partial"
rm -f "$partial"
(cd "$staging" && zip -q -X -r "$partial" matrix-transforms) || { rm -f "$partial"; exit 1; }
mv "$partial" "$zipFile"
echo "Wrote $zipFile ($(du -k "$zipFile" | cut -f1) kB)"
