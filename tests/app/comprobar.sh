#!/usr/bin/env bash
# "trofalia --comprobar" de principio a fin: crea la base, arranca otra vez
# sobre ella, y rechaza con un mensaje en español un fichero que no es una base.
set -u
programa=$1
carpeta=$2
rm -rf "$carpeta"
mkdir -p "$carpeta"
export XDG_DATA_HOME="$carpeta/datos" XDG_CONFIG_HOME="$carpeta/config"
unset TROFALIA_DB
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

base="$carpeta/nueva/Trofalia.db"
salida=$("$programa" --comprobar --base-de-datos "$base" 2>&1) || falla "primer arranque: $salida"
[[ -f $base ]] || falla "no se creó la base $base"
[[ $salida == *"creada ahora"* ]] || falla "el primer arranque no dice que la creó: $salida"
[[ -f $(dirname "$base")/velk2.dll ]] || falla "no se creó el almacén del explorador junto a la base"
[[ $salida != *"almacén del explorador"* ]] || falla "aviso del almacén del explorador: $salida"
salida=$("$programa" --comprobar --base-de-datos "$base" 2>&1) || falla "segundo arranque: $salida"
[[ $salida != *"creada ahora"* ]] || falla "el segundo arranque volvió a crearla"

TROFALIA_DB="$base" "$programa" --comprobar >/dev/null 2>&1 || falla "TROFALIA_DB no se respeta"
"$programa" --comprobar >/dev/null 2>&1 || falla "arranque con la base de la carpeta de usuario"
[[ -f $XDG_DATA_HOME/Trofalia/Trofalia/Trofalia.db ]] || falla "no se creó la base del usuario"
[[ -d $XDG_DATA_HOME/Trofalia/Trofalia/Recursos/DeUsuario/Foto ]] || falla "falta Recursos/DeUsuario/Foto"

head -c 4096 /dev/urandom > "$carpeta/basura.db"
if salida=$("$programa" --comprobar --base-de-datos "$carpeta/basura.db" 2>&1); then
    falla "aceptó un fichero que no es una base de datos"
fi
[[ -n $salida ]] || falla "no explicó por qué no arranca"

if ((fallos == 0)); then
    echo "1 passed, 0 failed"
    exit 0
fi
exit 1
