#!/usr/bin/env bash
# "trofalia --servidor CADENA --comprobar" contra el servidor de pruebas: no
# crea nada sin --crear, crea con él (y el almacén local del explorador en la
# carpeta del usuario), vuelve a arrancar, y rechaza con la causa
# en español un servidor inalcanzable, un usuario que no existe y un esquema
# más reciente. Sin servidor de pruebas se salta (código 77).
set -u
programa=$1
carpeta=$2
[[ -n ${TROFALIA_PRUEBAS_SERVIDOR:-} ]] || exit 77
rm -rf "$carpeta"
mkdir -p "$carpeta"
export XDG_DATA_HOME="$carpeta/datos" XDG_CONFIG_HOME="$carpeta/config"
unset TROFALIA_DB TROFALIA_SERVIDOR
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
sql() { psql -X -q -t -A "$TROFALIA_PRUEBAS_SERVIDOR" -c "$1"; }

base=trofalia_cli_$$
servidor="$TROFALIA_PRUEBAS_SERVIDOR dbname=$base"
sql "CREATE DATABASE $base" || falla "no se pudo crear la base vacía"
trap 'sql "DROP DATABASE IF EXISTS $base WITH (FORCE)" >/dev/null' EXIT

if salida=$("$programa" --comprobar --servidor "$servidor" 2>&1); then
    falla "arrancó sobre una base vacía sin --crear"
fi
[[ $salida == *"vacía"*"--crear"* ]] || falla "no explica que la base está vacía: $salida"
tablas=$(psql -X -q -t -A "$servidor" -c "SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'")
[[ $tablas == 0 ]] || falla "creó $tablas tablas sin permiso"

salida=$("$programa" --comprobar --crear --servidor "$servidor" 2>&1) || falla "--crear: $salida"
[[ $salida == *"creada ahora"* ]] || falla "no dice que la creó: $salida"
[[ $salida != *"almacén del explorador"* ]] || falla "aviso del almacén del explorador: $salida"
almacenes=("$XDG_DATA_HOME"/Trofalia/Trofalia/velk2-*.dll)
[[ -f ${almacenes[0]} ]] || falla "no se creó el almacén del explorador en la carpeta del usuario"
salida=$(TROFALIA_SERVIDOR="$servidor" "$programa" --comprobar 2>&1) || falla "TROFALIA_SERVIDOR: $salida"
[[ $salida != *"creada ahora"* ]] || falla "el segundo arranque volvió a crearla"

if salida=$("$programa" --comprobar --servidor "host=$carpeta port=1 dbname=nada" 2>&1); then
    falla "arrancó sin servidor"
fi
[[ $salida == *"No se pudo llegar al servidor"* ]] || falla "servidor inalcanzable: $salida"

if salida=$("$programa" --comprobar --servidor "$servidor user=nadie" 2>&1); then
    falla "arrancó con un usuario que no existe"
fi
[[ $salida == *"rechazó el inicio de sesión"* ]] || falla "usuario rechazado: $salida"

psql -X -q "$servidor" -c "INSERT INTO VersionEsquema (Version, Descripcion) VALUES (999, 'futura')"
if salida=$("$programa" --comprobar --servidor "$servidor" 2>&1); then
    falla "arrancó con un esquema más reciente"
fi
[[ $salida == *"más reciente"* ]] || falla "esquema más reciente: $salida"

if ((fallos == 0)); then
    echo "1 passed, 0 failed"
    exit 0
fi
exit 1
