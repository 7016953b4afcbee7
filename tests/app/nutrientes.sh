#!/usr/bin/env bash
# "trofalia-cli nutrientes": un CSV con punto y coma, gramos comestibles,
# códigos e ids de alimentos de la tabla que trae el programa; los valores
# esperados salen de la composición por 100 g de cada alimento:
#   01077 leche entera (comestible 100 %): 61 kcal, 3,15 g prot., 113 mg Ca.
#   01123 (id 13) huevo (comestible 88 %): 143 kcal, 12,56 g prot., 56 mg Ca.
#   CQ28845 jamón serrano: 235 kcal, 30,4 g prot., fibra en trazas, Ca sin dato.
set -u
cli=$1
programa=$2
carpeta=$3
rm -rf "$carpeta"
mkdir -p "$carpeta"
export XDG_DATA_HOME="$carpeta/datos" XDG_CONFIG_HOME="$carpeta/config"
export TROFALIA_DB="$carpeta/no-existe.db"
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

ayuda=$("$cli" --help 2>&1) || falla "--help termina con error: $ayuda"
[[ $ayuda == *"trofalia-cli nutrientes FICHERO.csv"* ]] || falla "la ayuda no dice el uso: $ayuda"

printf 'comida;alimento;gramos;comestible\r\nDesayuno;01077;200\r\nDesayuno;13;88;comestible=si\r\n"Cena, ligera";01123;100,0\r\nMerienda;CQ28845;50\r\n' > "$carpeta/dia.csv"
salida=$("$cli" nutrientes "$carpeta/dia.csv" 2>&1) || falla "termina con error: $salida"
[[ $salida == "comida,Energía (kcal),kJ (kJ),Agua (g),Prot. (g),"* ]] || falla "cabecera: $salida"
# 200 g de leche y 100 g brutos (88 g comestibles) de huevo: 122 + 125,84 kcal;
# 6,3 + 11,0528 g de proteínas.
[[ $salida == *$'\r\nDesayuno,247.84,1035.12,243.272,17.353,'* ]] || falla "desayuno: $salida"
[[ $salida == *$'\r\n"Cena, ligera",125.84,527.12,67.012,11.053,'* ]] || falla "cena: $salida"
# 50 g de jamón: la mitad de cada valor; colesterol y calcio sin dato, fibra en trazas.
[[ $salida == *$'\r\nMerienda,117.5,492.5,27.05,15.2,6.15,2.6,2.875,0.69,[--],0.38,0.18,[Tr],0,[--],'* ]] ||
    falla "merienda: $salida"
# El total: una cantidad gana al «sin dato»; las trazas ganan a 0.
[[ $salida == *$'\r\nTotal,491.18,2054.74,337.334,43.606,29.388,11.832,10.937,4.443,674.72,11.247,10.931,[Tr],0,324.56,'* ]] ||
    falla "total: $salida"
[[ $(printf '%s' "$salida" | grep -c $'\r$') == 5 ]] || falla "no son 5 líneas CRLF: $salida"

printf 'Desayuno,01077,200\nCena,no-existe,10\nCena,01077,mucho\nCena,13,5,raro\nCena,01077\n' > "$carpeta/errores.csv"
if salida=$("$cli" nutrientes "$carpeta/errores.csv" 2>"$carpeta/errores.txt"); then
    falla "aceptó un fichero con errores"
fi
errores=$(cat "$carpeta/errores.txt")
[[ -z $salida ]] || falla "escribió resultados con errores en el fichero: $salida"
[[ $errores == *"Línea 2: alimento desconocido «no-existe»"* ]] || falla "línea 2: $errores"
[[ $errores == *"Línea 3: los gramos «mucho»"* ]] || falla "línea 3: $errores"
[[ $errores == *"Línea 4: cuarta columna «raro»"* ]] || falla "línea 4: $errores"
[[ $errores == *"Línea 5: se esperan 3 o 4 columnas"* ]] || falla "línea 5: $errores"

# Sobre una base existente: calcula con ella y no la cambia.
base="$carpeta/base/Trofalia.db"
"$programa" --comprobar --base-de-datos "$base" >/dev/null 2>&1 || falla "no se pudo crear la base"
antes=$(sha256sum "$base")
salida=$("$cli" nutrientes "$carpeta/dia.csv" --base-de-datos "$base" 2>&1) || falla "con base: $salida"
[[ $salida == *$'\r\nDesayuno,247.84,1035.12,'* ]] || falla "con base: $salida"
[[ $(sha256sum "$base") == "$antes" ]] || falla "la base cambió"

if ((fallos == 0)); then
    echo "1 passed, 0 failed"
    exit 0
fi
exit 1
