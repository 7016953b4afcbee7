#include "ciqual.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <iterator>

#include "csv.h"
#include "medidas.h"

namespace {

// Registros de un texto delimitado: separador `separador`, campos entre
// comillas dobles que pueden llevar el separador, saltos de línea y "" (una
// comilla). Las líneas vacías entre registros se saltan.
QVector<QStringList> registros(const QString& texto, QChar separador, const QString& origen) {
    QVector<QStringList> salida;
    QStringList registro;
    QString campo;
    bool entreComillas = false;
    bool campoEntrecomillado = false;
    auto cierraCampo = [&] {
        registro << campo;
        campo.clear();
        campoEntrecomillado = false;
    };
    auto cierraRegistro = [&] {
        cierraCampo();
        if (!(registro.size() == 1 && registro.first().isEmpty())) {
            salida.push_back(registro);
        }
        registro.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (entreComillas) {
            if (c != QLatin1Char('"')) {
                campo += c;
            } else if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else {
                entreComillas = false;
            }
        } else if (c == QLatin1Char('"')) {
            if (!campo.isEmpty() || campoEntrecomillado) {
                throw ErrorGenerador(origen.toStdString() +
                                     ": comilla dentro de un campo, registro " +
                                     std::to_string(salida.size() + 1));
            }
            entreComillas = true;
            campoEntrecomillado = true;
        } else if (c == separador) {
            cierraCampo();
        } else if (c == QLatin1Char('\n')) {
            cierraRegistro();
        } else if (c != QLatin1Char('\r')) {
            if (campoEntrecomillado) {
                throw ErrorGenerador(origen.toStdString() + ": texto tras las comillas, registro " +
                                     std::to_string(salida.size() + 1));
            }
            campo += c;
        }
    }
    if (entreComillas) {
        throw ErrorGenerador(origen.toStdString() + ": comillas sin cerrar al final");
    }
    if (!campo.isEmpty() || !registro.isEmpty()) {
        cierraRegistro();
    }
    return salida;
}

// Nombre de columna con los saltos de línea y espacios repetidos reducidos a
// un espacio.
QString normaliza(const QString& nombre) {
    return nombre.simplified();
}

// Nombre de una columna de CIQUAL sin su unidad y la unidad del valor: la
// primera palabra del último paréntesis, «Iron (mg 100g)» → «Iron» y «mg».
// Las columnas sin paréntesis (alim_code...) no tienen unidad.
struct NombreYUnidad {
    QString nombre;
    QString unidad;
};

NombreYUnidad separaUnidad(const QString& columna) {
    const QString texto = normaliza(columna);
    const qsizetype abre = texto.lastIndexOf(QLatin1Char('('));
    if (abre < 0 || !texto.endsWith(QLatin1Char(')'))) {
        return {texto, QString()};
    }
    return {texto.left(abre).trimmed(),
            texto.mid(abre + 1, texto.size() - abre - 2).section(QLatin1Char(' '), 0, 0)};
}

// Factor que pasa un valor de la unidad de CIQUAL a la nuestra, las dos
// iguales o de masa (g, mg, µg); 0 si no se pasa de una a otra.
double factorDeUnidad(const QString& deCiqual, const QString& nuestra) {
    if (deCiqual == nuestra) {
        return 1;
    }
    static const QHash<QString, int> potenciaDeDiez = {
        {QStringLiteral("g"), 0}, {QStringLiteral("mg"), -3}, {QStringLiteral("µg"), -6}};
    if (!potenciaDeDiez.contains(deCiqual) || !potenciaDeDiez.contains(nuestra)) {
        return 0;
    }
    return std::pow(10.0, potenciaDeDiez.value(deCiqual) - potenciaDeDiez.value(nuestra));
}

// Componente (id 1..35) → columna de CIQUAL que le corresponde (su nombre sin
// la unidad) y nuestra unidad (la de mComponentes). El 32 tiene una segunda
// columna para cuando la primera no tiene dato.
struct Correspondencia {
    int componente;
    const char* unidad;
    const char* columna;
    const char* columnaSiFalta;
};

const Correspondencia kCorrespondencias[] = {
    {1, "kcal", "Energy, Regulation EU No 1169 2011", nullptr},
    {2, "kJ", "Energy, Regulation EU No 1169 2011", nullptr},
    {3, "g", "Water", nullptr},
    {4, "g", "Protein", nullptr},
    {5, "g", "Fat", nullptr},
    {6, "g", "FA saturated", nullptr},
    {7, "g", "FA mono", nullptr},
    {8, "g", "FA poly", nullptr},
    {9, "mg", "Cholesterol", nullptr},
    {10, "g", "Carbohydrate", nullptr},
    {11, "g", "Sugars", nullptr},
    {12, "g", "Fibres", nullptr},
    {13, "g", "Alcohol", nullptr},
    {14, "mg", "Calcium", nullptr},
    {15, "mg", "Iron", nullptr},
    {16, "mg", "Magnesium", nullptr},
    {17, "mg", "Zinc", nullptr},
    {18, "mg", "Sodium", nullptr},
    {19, "mg", "Potassium", nullptr},
    {20, "mg", "Phosphorus", nullptr},
    {21, "µg", "Iodine", nullptr},
    {22, "µg", "Selenium", nullptr},
    // La cabecera de CIQUAL dice «µg/100mg», pero los valores son por 100 g:
    // son el retinol más el betacaroteno entre 12 de la misma fila.
    {23, "µg", "Vitamin A activity, retinol equivalent", nullptr},
    {24, "µg", "Retinol", nullptr},
    {25, "µg", "Beta-carotene", nullptr},
    {26, "µg", "Vitamin D", nullptr},
    {27, "mg", "Alpha-tocopherol (vitamine E)", nullptr},
    {28, "mg", "Vitamin B1 or Thiamin", nullptr},
    {29, "mg", "Vitamin B2 or Riboflavin", nullptr},
    {30, "mg", "Vitamin B3 or Niacin", nullptr},
    {31, "mg", "Vitamin B6", nullptr},
    // Folatos en equivalentes dietéticos; sin ese dato, los folatos totales,
    // que son lo mismo cuando el alimento no lleva ácido fólico añadido.
    {32, "µg", "Vitamin B9 or total folates, dietary folate equivalents, DFE",
     "Vitamin B9 or total folates"},
    {33, "µg", "Vitamin B12", nullptr},
    {34, "mg", "Vitamin C", nullptr},
    {35, "µg", "Vitamin K1", nullptr},
};
static_assert(std::size(kCorrespondencias) == std::tuple_size_v<decltype(AlimentoCiqual::valores)>,
              "un componente sin columna de CIQUAL");

struct TablaCiqual {
    QVector<NombreYUnidad> columnas;    // por posición
    QHash<QString, QStringList> filas;  // alim_code → fila
};

// Posición de la columna sin unidad `nombre` (alim_code, alim_nom_eng).
int posicion(const TablaCiqual& tabla, const QString& nombre) {
    for (int i = 0; i < tabla.columnas.size(); ++i) {
        if (tabla.columnas.at(i).nombre == nombre && tabla.columnas.at(i).unidad.isEmpty()) {
            return i;
        }
    }
    throw ErrorGenerador("falta en CIQUAL la columna: " + nombre.toStdString());
}

TablaCiqual leeTabla(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        throw ErrorGenerador("no se puede leer " + ruta.toStdString());
    }
    const QVector<QStringList> todos =
        registros(QString::fromUtf8(fichero.readAll()), QLatin1Char('\t'), ruta);
    if (todos.isEmpty()) {
        throw ErrorGenerador(ruta.toStdString() + ": fichero vacío");
    }
    TablaCiqual tabla;
    const QStringList& cabecera = todos.first();
    QSet<QString> vistas;
    for (const QString& columna : cabecera) {
        if (vistas.contains(normaliza(columna))) {
            throw ErrorGenerador(ruta.toStdString() +
                                 ": columna repetida: " + normaliza(columna).toStdString());
        }
        vistas.insert(normaliza(columna));
        tabla.columnas.push_back(separaUnidad(columna));
    }
    const int codigo = posicion(tabla, QStringLiteral("alim_code"));
    for (qsizetype r = 1; r < todos.size(); ++r) {
        const QStringList& fila = todos.at(r);
        if (fila.size() != cabecera.size()) {
            throw ErrorGenerador(ruta.toStdString() + ": el registro " + std::to_string(r) +
                                 " tiene " + std::to_string(fila.size()) + " campos y no " +
                                 std::to_string(cabecera.size()));
        }
        const QString clave = fila.at(codigo).trimmed();
        if (tabla.filas.contains(clave)) {
            throw ErrorGenerador(ruta.toStdString() +
                                 ": alim_code repetido: " + clave.toStdString());
        }
        tabla.filas.insert(clave, fila);
    }
    return tabla;
}

// Columna de un componente: su posición y el factor a nuestra unidad. Entre
// las columnas del mismo nombre (la energía está en kJ y en kcal) se toma la
// que está en nuestra unidad, o si no la única que se puede pasar a ella.
struct Columna {
    int indice = -1;
    double factor = 0;
};

Columna columnaDe(const TablaCiqual& tabla, const QString& nombre, const QString& unidad) {
    QVector<Columna> convertibles;
    for (int i = 0; i < tabla.columnas.size(); ++i) {
        if (tabla.columnas.at(i).nombre != nombre) {
            continue;
        }
        const double factor = factorDeUnidad(tabla.columnas.at(i).unidad, unidad);
        if (factor == 1) {
            return {i, factor};
        }
        if (factor > 0) {
            convertibles.push_back({i, factor});
        }
    }
    if (convertibles.size() != 1) {
        throw ErrorGenerador("falta en CIQUAL la columna «" + nombre.toStdString() +
                             "» en una unidad que pasar a " + unidad.toStdString());
    }
    return convertibles.first();
}

// Valor de la celda ya pasado a nuestra unidad (los códigos -1 y -2 no se
// convierten).
double valorEn(const QStringList& fila, const Columna& columna, const QString& codigo) {
    double v = 0;
    try {
        v = ValorCiqual(fila.at(columna.indice));
    } catch (const ErrorGenerador& error) {
        throw ErrorGenerador(std::string(error.what()) + " (alim_code " + codigo.toStdString() +
                             ", columna " + std::to_string(columna.indice + 1) + ")");
    }
    if (v < 0 || columna.factor == 1) {
        return v;
    }
    // El cambio de unidad no añade cifras: 37,6 mg son 37600 µg, no 37600,000000000007.
    return QString::number(v * columna.factor, 'g', 15).toDouble();
}

double numeroPositivo(const QString& texto, const QString& linea) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || !(v > 0)) {
        throw ErrorGenerador("alimentos_ciqual_es.csv: número no válido «" + texto.toStdString() +
                             "» en: " + linea.toStdString());
    }
    return v;
}

int enteroEntre(const QString& texto, int minimo, int maximo, const QString& linea) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok || v < minimo || v > maximo) {
        throw ErrorGenerador("alimentos_ciqual_es.csv: grupo fuera de " + std::to_string(minimo) +
                             ".." + std::to_string(maximo) + " en: " + linea.toStdString());
    }
    return v;
}

}  // namespace

double ValorCiqual(const QString& celda) {
    const QString texto = celda.simplified();
    if (texto.isEmpty() || texto == QLatin1String("-")) {
        return -1;
    }
    if (texto == QLatin1String("traces")) {
        return -2;
    }
    static const QRegularExpression numero(QStringLiteral("^\\d+(,\\d+)?$"));
    if (texto.startsWith(QLatin1Char('<'))) {
        if (!numero.match(texto.mid(1).trimmed()).hasMatch()) {
            throw ErrorGenerador("celda de CIQUAL no válida: «" + celda.toStdString() + "»");
        }
        return -2;  // por debajo del límite de cuantificación: trazas
    }
    if (!numero.match(texto).hasMatch()) {
        throw ErrorGenerador("celda de CIQUAL no válida: «" + celda.toStdString() + "»");
    }
    return QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QVector<AlimentoCiqual> LeeAlimentosCiqual(const QString& carpetaFuentes,
                                           const QString& ficheroNombres) {
    const TablaCiqual tabla =
        leeTabla(QDir(carpetaFuentes).filePath(QStringLiteral("ciqual/ciqual2025_es_subset.tsv")));
    const int columnaNombre = posicion(tabla, QStringLiteral("alim_nom_eng"));
    struct Resuelta {
        int componente;
        Columna columna;
        Columna siFalta;
    };
    QVector<Resuelta> columnas;
    for (const Correspondencia& k : kCorrespondencias) {
        const QString unidad = QString::fromUtf8(k.unidad);
        columnas.push_back({k.componente, columnaDe(tabla, QString::fromUtf8(k.columna), unidad),
                            k.columnaSiFalta != nullptr
                                ? columnaDe(tabla, QString::fromUtf8(k.columnaSiFalta), unidad)
                                : Columna()});
    }

    QFile nombres(ficheroNombres);
    if (!nombres.open(QIODevice::ReadOnly)) {
        throw ErrorGenerador("no se puede leer " + ficheroNombres.toStdString());
    }
    QStringList lineas;
    for (const QString& linea : QString::fromUtf8(nombres.readAll()).split(QLatin1Char('\n'))) {
        const QString texto = linea.trimmed();
        if (!texto.isEmpty() && !texto.startsWith(QLatin1Char('#'))) {
            lineas << texto;
        }
    }
    if (lineas.isEmpty() ||
        lineas.first() !=
            QLatin1String("alim_code;nombre;grupo;grupo_intercambio;racion;medida;gramos_medida")) {
        throw ErrorGenerador(
            "alimentos_ciqual_es.csv: falta la cabecera "
            "alim_code;nombre;grupo;grupo_intercambio;racion;medida;gramos_medida");
    }
    lineas.removeFirst();

    QVector<AlimentoCiqual> alimentos;
    QSet<QString> vistos;
    for (const QString& linea : lineas) {
        const QStringList c = linea.split(QLatin1Char(';'));
        if (c.size() != 7) {
            throw ErrorGenerador("alimentos_ciqual_es.csv: se esperaban 7 campos en: " +
                                 linea.toStdString());
        }
        const QString codigo = c.at(0).trimmed();
        if (vistos.contains(codigo)) {
            throw ErrorGenerador("alimentos_ciqual_es.csv: alim_code repetido: " +
                                 codigo.toStdString());
        }
        vistos.insert(codigo);
        if (!tabla.filas.contains(codigo)) {
            throw ErrorGenerador("alimentos_ciqual_es.csv: alim_code inexistente en CIQUAL: " +
                                 codigo.toStdString());
        }
        const QStringList& fila = tabla.filas.value(codigo);
        AlimentoCiqual a;
        a.codigo = QStringLiteral("CQ") + codigo;
        a.nombre = c.at(1).trimmed();
        if (a.nombre.isEmpty() || a.nombre.contains(QLatin1Char('(')) ||
            a.nombre.contains(QLatin1Char(')'))) {
            // Un paréntesis al final se tomaría por una marca comercial.
            throw ErrorGenerador("alimentos_ciqual_es.csv: nombre vacío o con paréntesis en: " +
                                 linea.toStdString());
        }
        a.nombreOriginal = normaliza(fila.at(columnaNombre));
        a.grupoTradicional = enteroEntre(c.at(2), 2, 23, linea);
        a.grupoIntercambio = enteroEntre(c.at(3), 1, 16, linea);
        a.racion = numeroPositivo(c.at(4), linea);
        a.medida = c.at(5).trimmed();
        if (MedidaPorNombre(a.medida) == kSinMedida) {
            throw ErrorGenerador("alimentos_ciqual_es.csv: medida casera desconocida «" +
                                 a.medida.toStdString() + "» en: " + linea.toStdString());
        }
        a.gramosMedida = numeroPositivo(c.at(6), linea);

        for (const Resuelta& k : columnas) {
            double v = valorEn(fila, k.columna, codigo);
            if (v == -1 && k.siFalta.indice >= 0) {
                v = valorEn(fila, k.siFalta, codigo);
            }
            a.valores[k.componente - 1] = v;
        }
        // Vitamina A sin dato en CIQUAL: retinol + betacaroteno / 12 solo cuando
        // los dos son cifras.
        if (a.valores[22] == -1 && a.valores[23] >= 0 && a.valores[24] >= 0) {
            a.valores[22] = a.valores[23] + a.valores[24] / 12;
        }
        alimentos.push_back(a);
    }
    return alimentos;
}
