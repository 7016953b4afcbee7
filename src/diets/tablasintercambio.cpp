#include "diets/tablasintercambio.h"

namespace trofalia::diets {

TablaIntercambio::TablaIntercambio(QVector<QVector<QVariant>> filas) : filas_(std::move(filas)) {}

QVariant TablaIntercambio::valor(int fila, int columna) const {
    if (fila < 1 || fila > filas() || columna < 1 || columna > columnas()) {
        return {};
    }
    return filas_.at(fila - 1).at(columna - 1);
}

namespace {

QVector<QVariant> fila(QVariant proteinas, QVariant grasas, int numero, double minimo,
                       double mediana, double maximo, const char* ejemploMinimo,
                       const char* ejemploMediana, const char* ejemploMaximo, const char* nombre) {
    return {std::move(proteinas),
            std::move(grasas),
            numero,
            minimo,
            mediana,
            maximo,
            QString::fromUtf8(ejemploMinimo),
            QString::fromUtf8(ejemploMediana),
            QString::fromUtf8(ejemploMaximo),
            QString::fromUtf8(nombre)};
}

}  // namespace

const TablaIntercambio& IntercambiosHidratos() {
    static const TablaIntercambio tabla({
        fila(0.12, 0.03, 1, 12, 13, 15, "arroz tostado inflado", "harina de maiz",
             "espaguetis al huevo", "Cereales"),
        fila(0.09, 0.01, 2, 59, 69, 73, "batata", "patata", "patata hervida", "Tubérculos"),
        fila(0.36, 0.07, 3, 256, 334, 684, "col rizada", "pimientos", "pepinos",
             "Verduras Hortalizas"),
        fila(0.41, 0.04, 4, 18, 18, 28, "garbanzos", "lentejas", "habas", "Legumbres"),
        fila(0.16, 0.06, 5, 18, 19, 21, "pan de molde", "pan blanco", "pan integral", "Panes"),
        fila(0.10, 0.37, 6, 15, 18, 20, "magdalenas", "ensaimadas", "donuts", "Bolleria"),
        fila(0.05, 0.01, 7, 46, 85, 143, "piña en almibar", "cerezas", "fresas", "Frutas frescas"),
        fila(0.25, 0.09, 8, 52, 68, 116, "flan de vainilla", "petit suisse desnatado con frutas",
             "yogur desnatado con cereales", "Lácteos magros"),
        fila(0.28, 0.26, 9, 54, 74, 102, "natillas", "yogur natural azucarado",
             "crema de chocolate", "Lácteos semigrasos"),
        fila(0.69, 0.76, 10, 141, 208, 222, "cuajada", "yogur natural", "leche de vaca entera",
             "Lácteos grasos"),
    });
    return tabla;
}

const TablaIntercambio& IntercambiosProteicos() {
    // La columna 1 de los grupos proteicos queda vacía.
    static const TablaIntercambio tabla({
        fila(QVariant(), 0.16, 1, 56, 76, 108, "fiambre de lomo", "bacalao fresco", "rape",
             "Proteicos magros"),
        fila(QVariant(), 0.78, 2, 66, 89, 126, "queso de burgos", "chuletas de cordero", "mujol",
             "Proteicos semigr."),
        fila(QVariant(), 1.79, 3, 74, 97, 115, "chuletas de ternera", "arenques", "queso graso",
             "Proteicos grasos"),
    });
    return tabla;
}

const TablaIntercambio& IntercambiosGrasas() {
    static const TablaIntercambio tabla({
        fila(0.0, 0.0, 1, 10, 12, 19, "aceite de oliva", "mantequilla", "manteca de cacahuete",
             "Grasas"),
    });
    return tabla;
}

}  // namespace trofalia::diets
