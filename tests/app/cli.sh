#!/usr/bin/env bash
# "trofalia-cli": ayuda en español y un CSV con comillas, CRLF, marca UTF-8 y
# punto y coma, leído con las referencias que trae el programa.
set -u
programa=$1
carpeta=$2
rm -rf "$carpeta"
mkdir -p "$carpeta"
export XDG_DATA_HOME="$carpeta/datos" XDG_CONFIG_HOME="$carpeta/config"
export TROFALIA_DB="$carpeta/no-existe.db"
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

ayuda=$("$programa" --help 2>&1) || falla "--help termina con error: $ayuda"
[[ $ayuda == *"Uso: trofalia-cli percentiles FICHERO.csv"* ]] || falla "la ayuda no dice el uso: $ayuda"
[[ $ayuda == *"Opciones:"* && $ayuda == *"--base-de-datos <RUTA>"* ]] || falla "la ayuda no lista las opciones: $ayuda"
[[ $ayuda == *"Muestra esta ayuda."* ]] || falla "la opción de ayuda no está en español: $ayuda"
[[ $ayuda != *"Usage:"* && $ayuda != *"Options:"* && $ayuda != *"Displays"* ]] || falla "ayuda en inglés: $ayuda"
if error=$("$programa" --no-existe 2>&1); then
    falla "aceptó una opción desconocida"
fi
[[ $error == *"Opción desconocida: «--no-existe»"* ]] || falla "error de opción no en español: $error"

# Coma: el valor entre comillas "20,5" es un solo campo.
printf 'sexo,fecha_nacimiento,fecha,medida,valor\nM,2020-01-31,2025-02-01,1,"20,5"\n' > "$carpeta/coma.csv"
salida=$("$programa" percentiles "$carpeta/coma.csv" 2>&1) || falla "CSV con comillas: $salida"
[[ $salida == *$'\nM,2020-01-31,2025-02-01,1,20.5,61,'* ]] || falla "el campo entre comillas no se leyó entero: $salida"

# La referencia de crecimiento: por omisión la de la base (una nueva, la OMS),
# o la que se pide. El mismo niño de 61 meses (1828 días) con cada una.
[[ $salida == *$'\nM,2020-01-31,2025-02-01,1,20.5,61,14.46,23.54,80'* ]] || falla "sin --referencia no usa la OMS de una base nueva: $salida"
salida=$("$programa" percentiles "$carpeta/coma.csv" --referencia cdc 2>&1) || falla "--referencia cdc: $salida"
[[ $salida == *$'\nM,2020-01-31,2025-02-01,1,20.5,61,14.92,24.62,76'* ]] || falla "--referencia cdc no usa el CDC: $salida"
salida=$("$programa" percentiles "$carpeta/coma.csv" --referencia OMS 2>&1) || falla "--referencia OMS: $salida"
[[ $salida == *$'\nM,2020-01-31,2025-02-01,1,20.5,61,14.46,23.54,80'* ]] || falla "--referencia OMS no usa la OMS: $salida"
if error=$("$programa" percentiles "$carpeta/coma.csv" --referencia who 2>&1); then
    falla "aceptó una referencia desconocida"
fi
[[ $error == *"Referencia desconocida «who»: escriba oms o cdc."* ]] || falla "error de referencia: $error"
[[ $ayuda == *"--referencia <oms|cdc>"* ]] || falla "la ayuda no lista --referencia: $ayuda"

# Hoja de cálculo: marca UTF-8, CRLF, punto y coma y comillas dobladas en un campo que no se usa.
printf '\xef\xbb\xbfsexo;fecha_nacimiento;fecha;medida;valor\r\nF;15/03/2010;15/03/2026;"Peso";"45,5"\r\nM;2020-01-31;2025-02-01;"Pe""so";20\r\n' > "$carpeta/puntoycoma.csv"
salida=$("$programa" percentiles "$carpeta/puntoycoma.csv" 2>&1)
[[ $salida == *$'\nF,2010-03-15,2026-03-15,1,45.5,192,'* ]] || falla "CSV con punto y coma y CRLF: $salida"
[[ $salida == *"Línea 3: medida desconocida «Pe\"so»."* ]] || falla "no nombra la línea 3 con su medida: $salida"

if ((fallos == 0)); then
    echo "1 passed, 0 failed"
    exit 0
fi
exit 1
