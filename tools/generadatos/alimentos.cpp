#include "alimentos.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cmath>

#include "ciqual.h"
#include "csv.h"
#include "medidas.h"

namespace {

QList<QByteArray> lineasGzip(const QString& ruta) {
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), ruta});
    if (!gzip.waitForFinished(120000) || gzip.exitCode() != 0) {
        throw ErrorGenerador("no se pudo descomprimir " + ruta.toStdString());
    }
    return gzip.readAllStandardOutput().split('\n');
}

// Campos de una línea de SR28: separados por ^, los textos entre ~.
QStringList camposSr(const QByteArray& linea) {
    QStringList campos = QString::fromLatin1(linea.trimmed()).split(QLatin1Char('^'));
    for (QString& campo : campos) {
        if (campo.startsWith(QLatin1Char('~')) && campo.endsWith(QLatin1Char('~'))) {
            campo = campo.mid(1, campo.size() - 2);
        }
    }
    return campos;
}

// Componente → nutriente de SR28 (Nutr_No). El 10 (hidratos disponibles) y el
// 21 (yodo, que SR28 no tiene) se tratan aparte.
const QHash<int, QString>& nutrientes() {
    static const QHash<int, QString> mapa = {
        {1, "208"},  {2, "268"},  {3, "255"},  {4, "203"},  {5, "204"},  {6, "606"},  {7, "645"},
        {8, "646"},  {9, "601"},  {11, "269"}, {12, "291"}, {13, "221"}, {14, "301"}, {15, "303"},
        {16, "304"}, {17, "309"}, {18, "307"}, {19, "306"}, {20, "305"}, {22, "317"}, {23, "320"},
        {24, "319"}, {25, "321"}, {26, "328"}, {27, "323"}, {28, "404"}, {29, "405"}, {30, "406"},
        {31, "415"}, {32, "435"}, {33, "418"}, {34, "401"}, {35, "430"},
    };
    return mapa;
}

struct Alimento {
    QString ndb;
    QString nombre;
    QString grupoSr;
    QString descripcion;
    double desperdicio = 0;
    double racionFijada = 0;  // ración comestible escrita a mano en los nombres (0: por reglas)
    QHash<QString, double> valores;  // Nutr_No → valor por 100 g
};

double valor(const Alimento& a, const char* nutriente) {
    return a.valores.value(QString::fromLatin1(nutriente), -1);
}

// Hidratos de carbono disponibles (componente 10): por diferencia menos la fibra;
// -1 si la fuente no da los hidratos.
double hidratosDisponibles(const Alimento& a) {
    const double total = valor(a, "205");
    return total >= 0 ? std::max(0.0, total - std::max(0.0, valor(a, "291"))) : -1;
}

// La grasa da al menos la mitad de la energía.
bool grasaDominante(const Alimento& a) {
    const double grasa = std::max(0.0, valor(a, "204"));
    const double energia = std::max(0.0, valor(a, "208"));
    return energia <= 0 ? grasa > 0 : grasa * 9 >= energia / 2;
}

// Beicon y panceta: el tocino entreverado de cerdo (o el beicon de pavo) en
// que la grasa da la mayor parte de la energía; el beicon canadiense, que es
// lomo, no.
bool esTocino(const Alimento& a) {
    const QString& d = a.descripcion;
    const bool beicon = d.contains(QLatin1String("bacon"), Qt::CaseInsensitive) &&
                        !d.contains(QLatin1String("meatless")) &&
                        !d.contains(QLatin1String("Canadian")) &&
                        (a.grupoSr == QLatin1String("1000") || a.grupoSr == QLatin1String("0700"));
    const bool panceta = d.startsWith(QLatin1String("Pork, fresh, belly"));
    return (beicon || panceta) && grasaDominante(a);
}

// Grupo tradicional (mGrupoAlimentos.id) por el grupo de SR28 y la clase.
int grupoTradicional(const Alimento& a) {
    const QString& g = a.grupoSr;
    const QString& d = a.descripcion;
    // Suplementos, sustitutivos de comida, proteínas en polvo, edulcorantes de mesa y
    // barritas formuladas: productos dietéticos (los infantiles se quedan con los suyos).
    static const QRegularExpression dietetico(
        QStringLiteral("supplement|protein powder|whey protein|meal replacement|nutritional "
                       "shake|nutritional drink|ENSURE|Muscle Milk|EAS (whey|soy)|SLIMFAST|"
                       "SLIM-FAST|K20 protein|Protein Shake|Sweeteners?, (tabletop|herbal|sugar "
                       "substitute)|Formulated bar"),
        QRegularExpression::CaseInsensitiveOption);
    if (g != QLatin1String("0300") && d.contains(dietetico))
        return 21;
    if (g == QLatin1String("0100")) {
        if (d.startsWith(QLatin1String("Egg,")) || d.startsWith(QLatin1String("Egg ")))
            return 3;
        // La mantequilla y los sucedáneos de nata van con las grasas; la nata, con
        // los lácteos (cuenta como grasa en los intercambios).
        if (d.startsWith(QLatin1String("Butter")) ||
            d.startsWith(QLatin1String("Cream substitute")))
            return 13;
        return 2;
    }
    if (g == QLatin1String("0200"))
        return 18;
    if (g == QLatin1String("0300"))
        return 20;
    if (g == QLatin1String("0400"))
        return 13;
    if (g == QLatin1String("0500") || g == QLatin1String("0700") || g == QLatin1String("1000") ||
        g == QLatin1String("1300") || g == QLatin1String("1700")) {
        // El tocino y la grasa de la carne cuentan con las grasas: la grasa separada de
        // la pieza (sin magro) aunque cocinada pierda algo de grasa, y todo lo que pase
        // de 60 g de grasa.
        const bool grasaSeparada =
            !d.contains(QLatin1String("lean"), Qt::CaseInsensitive) &&
            (d.contains(QLatin1String("separable fat")) || d.contains(QLatin1String("fat only")) ||
             d.contains(QLatin1String("suet")) || d.contains(QLatin1String("leaf fat")) ||
             d.contains(QLatin1String("rendered fat")) ||
             d.contains(QLatin1String("muscular fat"), Qt::CaseInsensitive) ||
             d.contains(QLatin1String("subcutaneous fat")) ||
             d.contains(QLatin1String("seam fat")) || d.contains(QLatin1String("external fat")));
        return grasaSeparada || valor(a, "204") > 60 || esTocino(a) ? 13 : 4;
    }
    if (g == QLatin1String("0600"))
        return 19;
    if (g == QLatin1String("0800") || g == QLatin1String("2000"))
        return 6;
    if (g == QLatin1String("0900"))
        return d.startsWith(QLatin1String("Olives")) ? 13 : 12;
    if (g == QLatin1String("1100")) {
        // Los tubérculos y sus productos (no sus hojas ni sus brotes).
        const char* tuberculos[] = {"Potato",
                                    "Sweet potato",
                                    "Sweet Potato",
                                    "Yam",
                                    "Cassava",
                                    "Taro",
                                    "Yautia",
                                    "Poi",
                                    "Mountain yam",
                                    "Arrowroot",
                                    "USDA Commodity, Potato"};
        const bool hojas =
            d.contains(QLatin1String("leaves")) || d.contains(QLatin1String("shoots"));
        for (const char* t : tuberculos) {
            if (d.startsWith(QLatin1String(t)) && !hojas)
                return 11;
        }
        if (d.startsWith(QLatin1String("Lima beans")))
            return 8;  // las habas de Lima, también tiernas, son legumbre
        if (d.startsWith(QLatin1String("Catsup")) || d.startsWith(QLatin1String("Parsley")) ||
            d.startsWith(QLatin1String("Garlic"))) {
            return 18;  // el perejil y el ajo se usan como condimento
        }
        return 10;
    }
    if (g == QLatin1String("1200"))
        return 9;
    if (g == QLatin1String("1400"))
        return valor(a, "221") > 0.5 ? 16 : 15;
    if (g == QLatin1String("1500"))
        return 5;
    if (g == QLatin1String("1600")) {
        if (d.startsWith(QLatin1String("Soymilk")))
            return 2;  // la bebida de soja sustituye a la leche
        if (d.startsWith(QLatin1String("Soy sauce")))
            return 18;
        return d.startsWith(QLatin1String("Peanut")) ? 9 : 8;
    }
    if (g == QLatin1String("1800")) {
        if (d.startsWith(QLatin1String("Leavening")))
            return 18;  // levaduras y gasificantes: se usan como condimento
        const bool pan =
            d.startsWith(QLatin1String("Bread")) || d.startsWith(QLatin1String("Bagels")) ||
            d.startsWith(QLatin1String("English muffins")) ||
            d.startsWith(QLatin1String("Rolls")) || d.startsWith(QLatin1String("Tortillas"));
        return pan ? 7 : 14;
    }
    if (g == QLatin1String("1900"))
        return 14;
    if (g == QLatin1String("2100") || g == QLatin1String("2200") || g == QLatin1String("3600"))
        return 17;
    if (g == QLatin1String("2500"))
        return 22;
    return 23;
}

bool esQueso(const Alimento& a) {
    // Quesos, quesos fundidos y sucedáneos, también los de marca («KRAFT ... Cheese»).
    return a.grupoSr == QLatin1String("0100") &&
           a.descripcion.contains(QLatin1String("cheese"), Qt::CaseInsensitive);
}

// Grupo de intercambio (mGrupoAlimentos2.id) por la clase y la composición
// por 100 g (reglas en data/PROCEDENCIA.md).
int grupoIntercambio(const Alimento& a, int tradicional) {
    const double grasa = std::max(0.0, valor(a, "204"));
    const double energia = std::max(0.0, valor(a, "208"));
    const double proteina = valor(a, "203");
    const double hidratos = hidratosDisponibles(a);
    // Cereales y verduras con más proteína que hidratos (10 g o más): el gluten cuenta
    // como proteico; la soja verde, sus brotes y las algas secas, con las legumbres.
    const bool sobretodoProteina = proteina >= 10 && proteina > hidratos;
    const QString& d = a.descripcion;
    const auto proteicoPorGrasa = [grasa] { return grasa <= 5 ? 11 : grasa <= 12 ? 12 : 13; };
    // Reglas de la práctica española de intercambios que no salen de la clase:
    // el tofu y el tempeh son proteicos; el maíz dulce y los aros de cebolla
    // rebozados, farináceos; las patatas fritas de bolsa y demás chips, farináceos
    // (su grasa va en la composición); el chocolate, grasa u otros según dé más
    // energía su grasa o sus hidratos; el beicon y la panceta, grasa.
    if (d.startsWith(QLatin1String("Tofu")) || d.contains(QLatin1String(", Tofu")) ||
        d.startsWith(QLatin1String("Tempeh")))
        return proteicoPorGrasa();
    if (d.startsWith(QLatin1String("Corn, sweet")) ||
        d.contains(QLatin1String("onion rings"), Qt::CaseInsensitive))
        return 1;
    if (d.contains(QLatin1String("chips"), Qt::CaseInsensitive) &&
        (a.grupoSr == QLatin1String("1900") || a.grupoSr == QLatin1String("2500")) &&
        hidratos >= 40)
        return d.contains(QLatin1String("potato"), Qt::CaseInsensitive) ? 2 : 1;
    if (tradicional == 14 && d.contains(QLatin1String("chocolate"), Qt::CaseInsensitive) &&
        (d.startsWith(QLatin1String("Candies")) || d.startsWith(QLatin1String("Baking chocolate"))))
        return grasa * 9 >= std::max(0.0, hidratos) * 4 ? 14 : 15;  // lo que más energía da
    if (esTocino(a))
        return 14;
    switch (tradicional) {
        case 2:                // lácteos
            if (esQueso(a)) {  // los quesos cuentan como proteicos; el queso crema, con
                               // mucha grasa y poca proteína, como grasa
                if (proteina >= 0 && proteina < 8 && grasa >= 15)
                    return 14;
                return grasa <= 10 ? 12 : 13;
            }
            if (d.startsWith(QLatin1String("Cream")) && grasaDominante(a))
                return 14;  // la nata es un lácteo que cuenta como grasa
            return grasa <= 1.0 ? 8 : grasa <= 3.0 ? 9 : 10;
        case 3:  // huevos
            return 12;
        case 4:  // carnes
        case 5:  // pescados; los caldos (casi sin proteína) no son proteicos
            if (proteina >= 0 && proteina < 2)
                return energia < 10 ? 16 : 15;
            return proteicoPorGrasa();
        case 13:  // aceites y grasas: cuentan como grasa si la grasa da al menos la mitad de
                  // la energía (las salsas «sin grasa» y los sucedáneos en polvo, no)
            if (grasaDominante(a))
                return 14;
            return energia < 10 ? 16 : 15;
        case 9: {  // frutos secos; con poca grasa, las castañas son farináceas, las harinas
                   // desgrasadas (más proteína que hidratos) van con las legumbres y el
                   // agua de coco, con poco de todo, con los otros alimentos
            if (grasa >= 10)
                return 14;
            if (proteina > hidratos)
                return 4;
            if (hidratos < 10)
                return energia < 10 ? 16 : 15;
            return 1;
        }
        case 6:
            if (sobretodoProteina)
                return proteicoPorGrasa();
            return 1;
        case 7:
            return 5;
        case 8:
            return 4;
        case 10:
            return sobretodoProteina ? 4 : 3;
        case 11:
            return 2;
        case 12:  // frutas; las muy grasas (aguacate) cuentan como grasa
            return grasa > 10 ? 14 : 7;
        case 14:
            return a.grupoSr == QLatin1String("1800") ? 6 : 15;
        default:
            return energia < 10 ? 16 : 15;
    }
}

// Ración habitual (g) por grupo tradicional (y de intercambio, para separar
// los quesos de la leche).
double racionPorGrupo(int tradicional, int intercambio) {
    switch (tradicional) {
        case 2:
            return intercambio >= 11 ? 40 : 200;  // una porción de queso; un vaso de leche
        case 3:
            return 60;  // un huevo
        case 4:
            return 120;
        case 5:
            return 150;
        case 6:
            return 80;
        case 7:
            return 60;
        case 8:
            return 70;
        case 9:
            return 25;  // un puñado
        case 10:
            return 200;
        case 11:
            return 200;
        case 12:
            return 150;
        case 13:
            return 10;  // una cucharada
        case 14:
            return 30;
        case 15:
            return 200;
        case 16:
            return 150;
        case 17:
            return 200;  // un plato, un bocadillo o una hamburguesa
        case 18:
            return 5;
        case 19:
            return 250;  // un plato de sopa
        case 21:
            return 200;  // un brik de suplemento o un batido
        case 22:
            return 30;  // una bolsa pequeña de aperitivo
        default:
            return 100;
    }
}

// Las frutas desecadas se toman en raciones de un puñado, no de una pieza.
bool esFrutaDesecada(const Alimento& a, int tradicional) {
    const QString& d = a.descripcion;
    return tradicional == 12 &&
           (d.contains(QLatin1String(", dried")) || d.contains(QLatin1String("dried ")) ||
            d.contains(QLatin1String("dehydrated")) || d.startsWith(QLatin1String("Raisins")) ||
            d.startsWith(QLatin1String("Dates")));
}

// Las legumbres cocidas se sirven en platos de unos 200 g, no en los 70 g de
// legumbre seca de una ración.
bool estaCocinado(const Alimento& a) {
    const QString& d = a.descripcion;
    const bool cocido = d.contains(QLatin1String("cooked")) &&
                        !d.contains(QLatin1String("uncooked")) &&
                        !d.contains(QLatin1String("precooked"));
    return cocido ||
           (d.contains(QLatin1String("boiled")) && !d.contains(QLatin1String("parboiled")));
}

bool esLegumbreCocida(const Alimento& a, int tradicional) {
    return tradicional == 8 && (estaCocinado(a) || a.descripcion.contains(QLatin1String("canned")));
}

// Cereales en seco y harinas: su ración es fija; la taza de SR28 de un cereal
// crudo son dos o tres raciones.
bool esCerealEnSeco(const Alimento& a, int tradicional) {
    return tradicional == 6 && !estaCocinado(a) &&
           !a.descripcion.contains(QLatin1String("prepared"));
}

// Salsas y jugos de carne del grupo de sopas y salsas de SR28: se sirven por
// cucharadas, no por platos.
bool esSalsa(const Alimento& a) {
    return a.grupoSr == QLatin1String("0600") && !a.descripcion.startsWith(QLatin1String("Soup"));
}

// Sopas, caldos y salsas en polvo o en pastilla, antes de prepararlos.
bool esDeshidratado(const Alimento& a) {
    static const QRegularExpression seco(
        QStringLiteral("dry|dehydrated|powder|cubes?\\b|granules|bouillon, .*(cube|powder)"),
        QRegularExpression::CaseInsensitiveOption);
    return a.descripcion.contains(seco) && !a.descripcion.contains(QLatin1String("prepared"));
}

// Ración de referencia del alimento: la de su grupo, salvo las clases que se
// sirven en otra cantidad.
double racionBase(const Alimento& a, int tradicional, int intercambio) {
    const double agua = valor(a, "255");
    // Fórmulas infantiles: el polvo de un biberón de 150 ml, o el biberón ya preparado.
    const QString& descripcion = a.descripcion;
    if (descripcion.contains(QLatin1String(" formula,"), Qt::CaseInsensitive) &&
        (descripcion.startsWith(QLatin1String("Infant")) ||
         descripcion.startsWith(QLatin1String("Child")) ||
         descripcion.startsWith(QLatin1String("Toddler")))) {
        const bool enPolvo = descripcion.contains(QLatin1String("powder")) &&
                             !descripcion.contains(QLatin1String("prepared"));
        return enPolvo ? 20 : 150;
    }
    // Suplementos y proteínas en polvo: un cacito.
    if (tradicional == 21 &&
        ((agua >= 0 && agua < 10) || a.descripcion.contains(QLatin1String("powder"))))
        return 30;
    if (esFrutaDesecada(a, tradicional))
        return 30;
    if (esCerealEnSeco(a, tradicional)) {
        const QString& d = a.descripcion;
        if (d.contains(QLatin1String("flour")) || d.startsWith(QLatin1String("Cornstarch")))
            return 30;  // harinas: para rebozar, espesar o una masa
        if (a.grupoSr == QLatin1String("0800"))
            return 40;  // cereales de desayuno: un tazón
        return 80;      // arroz, pasta y granos en crudo: un plato
    }
    if (esLegumbreCocida(a, tradicional) || (tradicional == 6 && estaCocinado(a))) {
        return 200;  // un plato de legumbre, arroz, pasta o grano cocido
    }
    // Bebidas en polvo (cacao, café o té solubles, refrescos en polvo): lo de un vaso.
    if (tradicional == 15 && agua >= 0 && agua < 20)
        return 15;
    // Salsas y sopas deshidratadas: lo que se sirve de una vez, no un plato.
    if (tradicional == 19 && (esSalsa(a) || esDeshidratado(a)))
        return esSalsa(a) && !esDeshidratado(a) ? 30 : 20;
    // Leche en polvo o condensada: se toma por cucharadas.
    if (tradicional == 2 && intercambio < 11 && agua >= 0 && agua < 40)
        return 30;
    // Postres (natillas, flan, helado, gelatina): un vasito o una copa.
    if (tradicional == 14 && a.grupoSr == QLatin1String("1900") && agua >= 50)
        return 125;
    // Bollería, tartas y pasteles: una pieza o una porción; las galletas se
    // quedan en la ración de los dulces.
    if (tradicional == 14 && a.grupoSr == QLatin1String("1800") &&
        !a.descripcion.startsWith(QLatin1String("Cookies")) &&
        !a.descripcion.startsWith(QLatin1String("Crackers"))) {
        return 60;
    }
    // Castañas: una ración de farináceo, no un puñado de frutos secos.
    if (tradicional == 9 && valor(a, "204") >= 0 && valor(a, "204") < 10)
        return 80;
    // Embutidos y fiambres: unas lonchas o una pieza pequeña.
    if (a.grupoSr == QLatin1String("0700"))
        return 50;
    // Destilados: una copa; cerveza y sidra: una caña.
    if (tradicional == 16 && valor(a, "221") > 20)
        return 40;
    if (tradicional == 16 && valor(a, "221") >= 0 && valor(a, "221") <= 6)
        return 200;
    return racionPorGrupo(tradicional, intercambio);
}

// Medida casera de una descripción de medida de SR28 (0 si no tiene).
int medidaDe(const QString& descripcion, int tradicional) {
    const QString d = descripcion.toLower();
    const auto empieza = [&d](std::initializer_list<const char*> prefijos) {
        return std::any_of(prefijos.begin(), prefijos.end(),
                           [&d](const char* p) { return d.startsWith(QLatin1String(p)); });
    };
    if (empieza({"cup"}))
        return kTazaEeUu;
    if (empieza({"fl oz", "oz", "lb"}))
        return kSinMedida;  // medidas de peso o volumen anglosajonas: no se usan
    if (empieza({"tbsp", "tablespoon"}))
        return kCucharada;
    if (empieza({"tsp", "teaspoon"}))
        return kCucharadita;
    if (d.contains(QLatin1String("slice")))
        return (tradicional == 4 || tradicional == 2) ? kLoncha : kRebanada;
    if (empieza({"large", "extra large"}))
        return kPiezaGrande;
    if (empieza({"small", "extra small"}))
        return kPiezaPequena;
    if (empieza({"medium"}))
        return kPiezaMediana;
    if (empieza({"fruit", "egg", "each"}))
        return kUnidad;
    if (empieza({"can"}))
        return kLata;
    if (empieza({"package", "container", "bottle", "jar"}))
        return kEnvase;
    if (empieza({"piece", "pat", "wedge", "nut", "olive", "cookie", "croissant", "doughnut",
                 "clove", "stalk", "leaf", "spear"}))
        return kPieza;
    if (empieza({"fillet"}))
        return kFilete;
    if (empieza({"serving"}))
        return kPorcion;
    if (empieza({"glass"}))
        return kVaso;
    return kSinMedida;
}

QString texto(const QString& valor) {
    QString limpio = valor;
    limpio.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + limpio + QLatin1Char('\'');
}

QString numero(double valor) {
    return QString::number(valor, 'g', 10);
}

// Un peso de SR28 (gramos por una medida) con su medida casera nuestra (0 si
// no tiene).
struct Peso {
    int medida;
    double gramos;      // comestibles: los pesos de SR28 son de la parte que se come
    bool piezaMediana;  // "medium ...": una pieza de tamaño medio
};

double redondeaDecima(double gramos) {
    return std::round(gramos * 10) / 10;
}

// Gramos comestibles de la primera medida `medida` de SR28 (0 si no la tiene).
double pesoDe(const QVector<Peso>& pesos, int medida) {
    for (const Peso& peso : pesos) {
        if (peso.medida == medida)
            return peso.gramos;
    }
    return 0;
}

// Una medida casera con los gramos comestibles de una de ellas.
struct MedidaHabitual {
    int medida;
    double gramos;
};

// Mililitros de las medidas de volumen: la taza de SR28 es de 236,6 ml.
constexpr double kMlTazaEeUu = 236.6;

// Medida casera habitual en España para un alimento que no está en la lista de
// raciones revisadas, por su clase. Las de volumen salen de la densidad que da
// la taza de SR28 (sin taza, como agua); las de pieza, de los pesos de SR28; si
// no hay nada mejor, «Ración» con la ración del alimento.
MedidaHabitual medidaHabitual(const Alimento& a, int tradicional, int intercambio, double racion,
                              const QVector<Peso>& pesos) {
    const QString& d = a.descripcion;
    const double taza = pesoDe(pesos, kTazaEeUu);
    const auto volumen = [taza](double ml) {
        return redondeaDecima(taza > 0 ? taza * ml / kMlTazaEeUu : ml);
    };
    const auto pesoOSiNo = [&pesos](int medida, double siNo) {
        const double gramos = pesoDe(pesos, medida);
        return gramos > 0 ? redondeaDecima(gramos) : siNo;
    };
    const double alcohol = valor(a, "221");
    const double agua = valor(a, "255");
    if (d.startsWith(QLatin1String("Yogurt")))
        return {kUnidadYogur, 125};
    if (d.startsWith(QLatin1String("Coffee, brewed")) ||
        d.startsWith(QLatin1String("Beverages, coffee, brewed")))
        return {kTazaCafe, volumen(100)};
    if (d.startsWith(QLatin1String("Sugars")) || d.startsWith(QLatin1String("Salt, table")))
        return {kCucharadita, pesoOSiNo(kCucharadita, 5)};
    const bool zumo = (d.contains(QLatin1String("juice"), Qt::CaseInsensitive) ||
                       d.contains(QLatin1String("nectar"), Qt::CaseInsensitive)) &&
                      !d.contains(QLatin1String("juice pack")) && agua >= 70;
    if (zumo)
        return {kVaso, volumen(200)};
    if (d.contains(QLatin1String("condensed")) && tradicional == 19)
        return {kRacion, racion};  // sopa concentrada: la mitad del plato, antes de diluir
    if (tradicional == 18 && a.grupoSr == QLatin1String("0200"))  // especias y hierbas
        return {kCucharadita, pesoOSiNo(kCucharadita, 2)};
    if ((tradicional == 15 || tradicional == 19) && agua >= 0 && agua < 20)  // en polvo
        return {kCucharada, pesoOSiNo(kCucharada, 10)};
    if (tradicional == 19 && esSalsa(a))
        return {kCucharada, pesoOSiNo(kCucharada, 15)};
    switch (tradicional) {
        case 2:
            if (intercambio >= 11)  // quesos
                return pesoDe(pesos, kLoncha) > 0 && pesoDe(pesos, kLoncha) <= 40
                           ? MedidaHabitual{kLoncha, redondeaDecima(pesoDe(pesos, kLoncha))}
                           : MedidaHabitual{kPorcion, racion};
            if (agua >= 60 && intercambio <= 10)  // leches y bebidas lácteas
                return {kVaso, volumen(200)};
            return {kCucharada, pesoOSiNo(kCucharada, 15)};  // nata, leche en polvo o condensada
        case 3:
            if (agua >= 0 && agua < 20)  // huevo en polvo
                return {kCucharada, pesoOSiNo(kCucharada, 5)};
            return {kUnidad, pesoOSiNo(kPiezaGrande, pesoOSiNo(kUnidad, 50))};
        case 7: {
            const double rebanada = pesoDe(pesos, kRebanada);
            if (rebanada > 0 && rebanada <= 60)
                return {kRebanada, redondeaDecima(rebanada)};
            // Panes que se cuentan por piezas (pitas, tortillas, panecillos).
            for (int pieza : {kPiezaMediana, kUnidad, kPieza, kPiezaPequena}) {
                const double gramos = pesoDe(pesos, pieza);
                if (rebanada <= 0 && gramos > 0 && gramos <= 150)
                    return {kUnidad, redondeaDecima(gramos)};
            }
            return {kRebanada, 30};
        }
        case 9:
            return agua >= 50 ? MedidaHabitual{kRacion, racion}  // leche de coco y similares
                              : MedidaHabitual{kPunado, racion};
        case 12:
            if (esFrutaDesecada(a, tradicional))
                return {kPunado, racion};
            [[fallthrough]];
        case 11:
            if (pesoDe(pesos, kPiezaMediana) > 0)
                return {kPiezaMediana, redondeaDecima(pesoDe(pesos, kPiezaMediana))};
            return {tradicional == 12 ? kRacion : kPlatoLlano, racion};
        case 10:
            return {kPlatoLlano, racion};
        case 13:
        case 18:
            return {kCucharada, pesoOSiNo(kCucharada, tradicional == 13 ? 10 : 15)};
        case 15:
            return {kVaso, volumen(200)};
        case 16:
            if (alcohol > 20)
                return {kCopa, volumen(40)};
            if (alcohol > 6)
                return {kCopa, volumen(100)};
            return {kVaso, volumen(200)};
        case 19:
            return {kPlatoHondo, volumen(250)};
        default:
            break;
    }
    if (esLegumbreCocida(a, tradicional) || (tradicional == 6 && estaCocinado(a)))
        return {kPlatoHondo, racion};
    if ((tradicional == 4 || tradicional == 5) && pesoDe(pesos, kLoncha) > 0 &&
        pesoDe(pesos, kLoncha) <= 40)
        return {kLoncha, redondeaDecima(pesoDe(pesos, kLoncha))};
    if (tradicional == 20 && pesoDe(pesos, kEnvase) > 0)
        return {kEnvase, redondeaDecima(pesoDe(pesos, kEnvase))};
    if (tradicional == 14 && pesoDe(pesos, kPieza) > 0)
        return {kPieza, redondeaDecima(pesoDe(pesos, kPieza))};
    return {kRacion, racion};
}

// Ración del alimento, por este orden: la escrita a mano en el fichero de
// nombres; en las frutas, la pieza mediana de SR28; el primer peso de SR28 con
// una medida casera nuestra (salvo en los cereales en seco); y si no, la ración
// de referencia de su clase. Un peso de SR28 solo vale si está entre la mitad
// y el doble de la ración de referencia.
double racionDe(const Alimento& a, int tradicional, int intercambio, const QVector<Peso>& pesos) {
    if (a.racionFijada > 0)
        return a.racionFijada;
    const double referencia = racionBase(a, tradicional, intercambio);
    const auto enIntervalo = [referencia](double gramos) {
        return gramos >= referencia / 2 && gramos <= referencia * 2;
    };
    if (tradicional == 12) {
        for (const Peso& peso : pesos) {
            if (peso.piezaMediana && enIntervalo(peso.gramos))
                return redondeaDecima(peso.gramos);
        }
    }
    if (!esCerealEnSeco(a, tradicional)) {
        for (const Peso& peso : pesos) {
            if (peso.medida != 0)
                return enIntervalo(peso.gramos) ? redondeaDecima(peso.gramos) : referencia;
        }
    }
    return referencia;
}

// Campo de un CSV separado por «;»: entre comillas si lleva «;» o comillas.
QString campoCsv(const QString& valor) {
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"')))
        return valor;
    QString escapado = valor;
    escapado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escapado + QLatin1Char('"');
}

// Gramos brutos (tal como se compran) de `comestibles` gramos de la parte que se
// come, con una décima.
double bruto(double comestibles, double porcentajeComestible) {
    return redondeaDecima(comestibles * 100 / porcentajeComestible);
}

// Un alimento tal como se escribe en la semilla: la ración y las medidas en
// gramos comestibles (la primera medida es la habitual) y los 35 valores.
struct FilaAlimento {
    QString codigo;
    QString nombre;
    double racion = 0;
    double comestible = 100;
    int tradicional = 0;
    int intercambio = 0;
    QVector<MedidaHabitual> medidas;
    std::array<double, 35> valores{};
};

// Añade las filas de un alimento a las de mAlimentos, mAlimentosComponentes y
// mMedidaCaseraAlimento. La ración y las medidas se guardan en gramos brutos,
// como toda cantidad de alimento; cada medida, una vez (la primera que llega).
void anadeFila(int id, const FilaAlimento& fila, QStringList& alimentos, QStringList& componentes,
               QStringList& medidas) {
    alimentos << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7)")
                     .arg(id)
                     .arg(texto(fila.codigo), texto(fila.nombre))
                     .arg(numero(bruto(fila.racion, fila.comestible)), numero(fila.comestible))
                     .arg(fila.tradicional)
                     .arg(fila.intercambio);
    for (int componente = 1; componente <= 35; ++componente) {
        componentes << QStringLiteral("(%1, %2, %3)")
                           .arg(id)
                           .arg(componente)
                           .arg(numero(fila.valores[componente - 1]));
    }
    QSet<int> puestas;
    for (const MedidaHabitual& medida : fila.medidas) {
        if (medida.medida == kSinMedida || medida.gramos <= 0 || puestas.contains(medida.medida))
            continue;
        const bool habitual = puestas.isEmpty();
        puestas.insert(medida.medida);
        medidas << QStringLiteral("(%1, %2, %3, %4)")
                       .arg(id)
                       .arg(medida.medida)
                       .arg(numero(bruto(medida.gramos, fila.comestible)))
                       .arg(habitual ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    }
}

// Ración y medida habitual revisadas a mano (data/fuentes/raciones_es.csv).
struct RacionRevisada {
    double racion;
    int medida;
    QString nombreMedida;
    double gramosMedida;
    QString motivo;
};

double positivo(const QString& texto, const QString& linea) {
    bool correcto = false;
    const double valor = texto.trimmed().toDouble(&correcto);
    if (!correcto || valor <= 0)
        throw ErrorGenerador("número no válido en: " + linea.toStdString());
    return valor;
}

QHash<QString, RacionRevisada> leeRacionesRevisadas(const QString& ruta,
                                                    const QHash<QString, int>& alimentos) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErrorGenerador("no se puede leer " + ruta.toStdString());
    QHash<QString, RacionRevisada> raciones;
    bool cabecera = true;
    for (const QByteArray& bytes : fichero.readAll().split('\n')) {
        const QString linea = QString::fromUtf8(bytes).trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
            continue;
        if (cabecera) {  // ndb;racion;medida;gramos_medida;motivo
            cabecera = false;
            continue;
        }
        const QStringList c = linea.split(QLatin1Char(';'));
        if (c.size() < 5)
            throw ErrorGenerador("línea mal formada en las raciones: " + linea.toStdString());
        const QString ndb = c[0].trimmed();
        if (!alimentos.contains(ndb))
            throw ErrorGenerador("ración de un alimento que no está: " + linea.toStdString());
        if (raciones.contains(ndb))
            throw ErrorGenerador("ración repetida: " + linea.toStdString());
        const int medida = MedidaPorNombre(c[2].trimmed());
        if (medida == kSinMedida || medida == kTazaEeUu)
            throw ErrorGenerador("medida no válida como habitual: " + linea.toStdString());
        raciones.insert(ndb, {positivo(c[1], linea), medida, c[2].trimmed(), positivo(c[3], linea),
                              c.mid(4).join(QLatin1Char(';')).trimmed()});
    }
    return raciones;
}

// Por qué un alimento de SR28 no está en la tabla. Las reglas van en orden: la
// primera que encaja da el motivo.
QString motivoDeExclusion(const QString& grupo, const QString& d) {
    static const QRegularExpression cadena(
        QStringLiteral("MCDONALD|BURGER KING|WENDY|WEND'YS|KFC|POPEYES|TACO BELL|SUBWAY|PIZZA "
                       "HUT|DOMINO|PAPA JOHN|LITTLE CAESAR|CHICK-FIL|DAIRY QUEEN|ARBY|SONIC|JACK "
                       "IN|CARL|HARDEE|DENNY|APPLEBEE|school lunch|DIGIORNO|KASHI|MORNINGSTAR"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression grado(QStringLiteral("\\b(choice|select|prime)\\b"));
    static const QRegularExpression sal(
        QStringLiteral("with salt|salt added|, salted|with added salt"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression enriquecimiento(
        QStringLiteral("unenriched|without added vitamin|with added vitamin|fortified|without "
                       "ascorbic|with added ascorbic|calcium propionate|enriched|with added "
                       "calcium"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marca(QStringLiteral("[A-Z]{3,}"));
    if (grupo == QLatin1String("3600"))
        return QStringLiteral("restaurante de EE. UU.");
    if (grupo == QLatin1String("3500"))
        return QStringLiteral("alimento tradicional de los pueblos nativos de Norteamérica");
    if (d.contains(cadena))
        return QStringLiteral("cadena de comida rápida o plato de marca de EE. UU.");
    if (grupo == QLatin1String("1300") && d.contains(grado))
        return QStringLiteral(
            "grado de calidad de la USDA: se usan los cortes de todos los "
            "grados");
    if (d.contains(QLatin1String("Australian")) || d.contains(QLatin1String("New Zealand")))
        return QStringLiteral(
            "carne importada de Australia o Nueva Zelanda: se usa la pieza "
            "nacional");
    if (d.contains(sal))
        return QStringLiteral("solo cambia la sal añadida: se usa la variante sin sal");
    if (d.contains(enriquecimiento))
        return QStringLiteral("solo cambia el enriquecimiento propio de EE. UU.");
    if (d.contains(QLatin1String("industrial"), Qt::CaseInsensitive) ||
        d.contains(QLatin1String("Shortening"), Qt::CaseInsensitive))
        return QStringLiteral("grasa para uso industrial");
    if (d.startsWith(QLatin1String("USDA Commodity")))
        return QStringLiteral("producto del programa de reparto de alimentos de la USDA");
    if (d.contains(marca))
        return QStringLiteral("producto de marca del mercado de EE. UU.");
    if (d.contains(QLatin1String("trimmed to")))
        return QStringLiteral("otro recorte de grasa de la misma pieza");
    return QStringLiteral("variedad o preparación poco habitual en España");
}

}  // namespace

void CompruebaNombresRevisados(const QString& ficheroNombres, const QString& ficheroRevisados) {
    QHash<QString, QString> nombres;
    QFile fuente(ficheroNombres);
    if (!fuente.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErrorGenerador("no se puede leer " + ficheroNombres.toStdString());
    for (const QByteArray& bytes : fuente.readAll().split('\n')) {
        const QString linea = QString::fromUtf8(bytes).trimmed();
        if (!linea.isEmpty() && !linea.startsWith(QLatin1Char('#'))) {
            const QStringList c = linea.split(QLatin1Char(';'));
            nombres.insert(c.value(0).trimmed(), c.value(1).trimmed());
        }
    }
    QFile revisados(ficheroRevisados);
    if (!revisados.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErrorGenerador("no se puede leer " + ficheroRevisados.toStdString());
    const QList<QByteArray> lineas = revisados.readAll().split('\n');
    for (qsizetype i = 1; i < lineas.size(); ++i) {  // la primera es la cabecera
        const QString linea = QString::fromUtf8(lineas[i]).trimmed();
        if (linea.isEmpty())
            continue;
        const QStringList c = SeparaCampos(linea, QLatin1Char(';'));
        if (c.size() != 4 || nombres.value(c[0]) != c[2]) {
            throw ErrorGenerador("nombre revisado que no es el de la tabla: " +
                                 linea.toStdString());
        }
    }
}

SalidaAlimentos GeneraAlimentos(const QString& carpetaFuentes, const QString& ficheroNombres,
                                const QString& ficheroRaciones, const QString& ficheroCiqual) {
    // Nombres en español, en el orden del fichero.
    QFile nombres(ficheroNombres);
    if (!nombres.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw ErrorGenerador("no se puede leer " + ficheroNombres.toStdString());
    }
    QVector<Alimento> alimentos;
    QHash<QString, int> indice;
    for (const QByteArray& linea : nombres.readAll().split('\n')) {
        const QString texto = QString::fromUtf8(linea).trimmed();
        if (texto.isEmpty() || texto.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // NDB;nombre[;ración en gramos]
        const QStringList campos = texto.split(QLatin1Char(';'));
        if (campos.size() < 2 || campos.size() > 3) {
            throw ErrorGenerador("línea mal formada en los nombres: " + texto.toStdString());
        }
        Alimento a;
        a.ndb = campos[0].trimmed();
        a.nombre = campos[1].trimmed();
        if (campos.size() == 3) {
            bool correcto = false;
            a.racionFijada = campos[2].trimmed().toDouble(&correcto);
            if (!correcto || a.racionFijada <= 0) {
                throw ErrorGenerador("ración no válida en: " + texto.toStdString());
            }
        }
        if (indice.contains(a.ndb)) {
            throw ErrorGenerador("NDB repetido: " + a.ndb.toStdString());
        }
        if (a.nombre.endsWith(QLatin1Char(')')) && a.nombre.count(QLatin1Char('(')) != 1) {
            // La marca es lo que va del primer «(» al final: no puede haber otro paréntesis.
            throw ErrorGenerador("nombre con marca ambigua: " + texto.toStdString());
        }
        indice.insert(a.ndb, static_cast<int>(alimentos.size()));
        alimentos.push_back(a);
    }
    const QDir sr(QDir(carpetaFuentes).filePath(QStringLiteral("usda-sr28")));
    QString excluidos;
    QTextStream e(&excluidos);
    e << "ndb;grupo_sr28;descripcion_sr28;motivo\n";
    for (const QByteArray& linea : lineasGzip(sr.filePath(QStringLiteral("FOOD_DES.txt.gz")))) {
        const QStringList c = camposSr(linea);
        if (c.size() < 9) {
            continue;
        }
        if (!indice.contains(c[0])) {
            e << c[0] << ';' << c[1] << ';' << campoCsv(c[2]) << ';'
              << motivoDeExclusion(c[1], c[2]) << '\n';
            continue;
        }
        Alimento& a = alimentos[indice.value(c[0])];
        a.grupoSr = c[1];
        a.descripcion = c[2];
        a.desperdicio = c[8].toDouble();
    }
    for (const QByteArray& linea : lineasGzip(sr.filePath(QStringLiteral("NUT_DATA.txt.gz")))) {
        if (linea.size() < 8 || !indice.contains(QString::fromLatin1(linea.mid(1, 5)))) {
            continue;  // la mayoría de los alimentos no se usan: se descartan pronto
        }
        const QStringList c = camposSr(linea);
        bool ok = false;
        const double v = c.value(2).toDouble(&ok);
        if (ok) {
            alimentos[indice.value(c[0])].valores.insert(c[1], v);
        }
    }
    QHash<QString, QVector<Peso>> pesos;
    for (const QByteArray& linea : lineasGzip(sr.filePath(QStringLiteral("WEIGHT.txt.gz")))) {
        const QStringList c = camposSr(linea);
        if (c.size() < 5 || !indice.contains(c[0])) {
            continue;
        }
        const double cantidad = c[2].toDouble();
        const double gramos = c[4].toDouble();
        if (cantidad > 0 && gramos > 0) {
            const int tradicional = grupoTradicional(alimentos[indice.value(c[0])]);
            pesos[c[0]].push_back({medidaDe(c[3], tradicional), gramos / cantidad,
                                   c[3].startsWith(QLatin1String("medium"))});
        }
    }

    const QHash<QString, RacionRevisada> revisadas = leeRacionesRevisadas(ficheroRaciones, indice);
    QStringList filasAlimentos;
    QStringList filasComponentes;
    QStringList filasMedidas;
    QString procedencia;
    QTextStream p(&procedencia);
    p << "id;ndb;grupo_sr28;descripcion_sr28;nombre\n";
    QString raciones;
    QTextStream r(&raciones);
    r << "id;ndb;nombre;racion_comestible;comestible;racion_bruta;medida;gramos_medida_comestibles;"
         "gramos_medida_brutos;motivo\n";
    for (int i = 0; i < alimentos.size(); ++i) {
        const Alimento& a = alimentos[i];
        if (a.descripcion.isEmpty()) {
            throw ErrorGenerador("NDB inexistente en SR28: " + a.ndb.toStdString());
        }
        const int id = i + 1;
        const int tradicional = grupoTradicional(a);
        const int intercambio = grupoIntercambio(a, tradicional);
        const QVector<Peso> pesosAlimento = pesos.value(a.ndb);
        const auto revisada = revisadas.constFind(a.ndb);
        FilaAlimento fila;
        fila.codigo = a.ndb;
        fila.nombre = a.nombre;
        fila.comestible = 100 - a.desperdicio;
        fila.tradicional = tradicional;
        fila.intercambio = intercambio;
        if (revisada != revisadas.constEnd()) {
            fila.racion = revisada->racion;
            fila.medidas.push_back({revisada->medida, revisada->gramosMedida});
        } else {
            fila.racion = racionDe(a, tradicional, intercambio, pesosAlimento);
            fila.medidas.push_back(
                medidaHabitual(a, tradicional, intercambio, fila.racion, pesosAlimento));
        }
        const int habitual = fila.medidas.front().medida;
        if (habitual == kVaso && pesoDe(pesosAlimento, kTazaEeUu) > 0) {
            fila.medidas.push_back({kTazaDesayuno, redondeaDecima(pesoDe(pesosAlimento, kTazaEeUu) *
                                                                  250 / kMlTazaEeUu)});
        }
        for (const Peso& peso : pesosAlimento) {
            if (peso.medida != kSinMedida) {
                fila.medidas.push_back({peso.medida, redondeaDecima(peso.gramos)});
            }
        }
        for (int componente = 1; componente <= 35; ++componente) {
            double v = -1;
            if (componente == 10) {
                v = hidratosDisponibles(a);
            } else if (nutrientes().contains(componente)) {
                v = a.valores.value(nutrientes().value(componente), -1);
            }
            fila.valores[componente - 1] = v;
        }
        anadeFila(id, fila, filasAlimentos, filasComponentes, filasMedidas);
        if (revisada != revisadas.constEnd()) {
            r << id << ';' << a.ndb << ';' << campoCsv(a.nombre) << ';' << numero(fila.racion)
              << ';' << numero(fila.comestible) << ';'
              << numero(bruto(fila.racion, fila.comestible)) << ';' << revisada->nombreMedida << ';'
              << numero(revisada->gramosMedida) << ';'
              << numero(bruto(revisada->gramosMedida, fila.comestible)) << ';'
              << campoCsv(revisada->motivo) << '\n';
        }
        p << id << ';' << a.ndb << ';' << a.grupoSr << ';' << campoCsv(a.descripcion) << ';'
          << a.nombre << '\n';
    }

    // Alimentos españoles de CIQUAL, tras los de SR28: sus valores ya son de la parte
    // comestible y lo escrito a mano da su ración y su medida.
    QString procedenciaCiqual;
    QTextStream pc(&procedenciaCiqual);
    pc << "id;codigo;descripcion_ciqual;nombre\n";
    QSet<QString> nombresUsados;
    for (const Alimento& a : alimentos) {
        nombresUsados.insert(a.nombre);
    }
    const QVector<AlimentoCiqual> ciqual = LeeAlimentosCiqual(carpetaFuentes, ficheroCiqual);
    for (int j = 0; j < ciqual.size(); ++j) {
        const AlimentoCiqual& c = ciqual[j];
        if (nombresUsados.contains(c.nombre)) {
            throw ErrorGenerador("nombre de CIQUAL repetido: " + c.nombre.toStdString());
        }
        nombresUsados.insert(c.nombre);
        const int id = static_cast<int>(alimentos.size()) + j + 1;
        FilaAlimento fila;
        fila.codigo = c.codigo;
        fila.nombre = c.nombre;
        fila.racion = c.racion;
        fila.tradicional = c.grupoTradicional;
        fila.intercambio = c.grupoIntercambio;
        fila.medidas.push_back({MedidaPorNombre(c.medida), c.gramosMedida});
        fila.valores = c.valores;
        anadeFila(id, fila, filasAlimentos, filasComponentes, filasMedidas);
        pc << id << ';' << c.codigo << ';' << campoCsv(c.nombreOriginal) << ';' << c.nombre << '\n';
    }

    // Marcas comerciales: un alimento de marca acaba con «(Marca)» en su nombre, y la marca
    // se lista una vez en mGrupoAlimentosComerciales, por orden alfabético.
    QStringList marcas;
    for (const Alimento& a : alimentos) {
        if (a.nombre.endsWith(QLatin1Char(')'))) {
            const qsizetype abre = a.nombre.indexOf(QLatin1Char('('));
            const QString marca = a.nombre.mid(abre + 1, a.nombre.size() - abre - 2).trimmed();
            if (!marcas.contains(marca)) {
                marcas << marca;
            }
        }
    }
    std::sort(marcas.begin(), marcas.end(), [](const QString& x, const QString& y) {
        const int c = x.compare(y, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x < y;
    });
    QStringList filasMarcas;
    for (int i = 0; i < marcas.size(); ++i) {
        filasMarcas << QStringLiteral("(%1, %1, %2)").arg(i + 1).arg(texto(marcas[i]));
    }

    QString sql;
    QTextStream s(&sql);
    s << "-- Alimentos de USDA SR28 y de CIQUAL 2025 con nombre en español (generado por "
         "tools/generadatos; no editar).\n"
         "INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible, idGrupoAlimentos, "
         "idGrupo2) VALUES\n"
      << filasAlimentos.join(QStringLiteral(",\n")) << ";\n"
      << "INSERT INTO mAlimentosComponentes (idAlimento, idComponente, Valor) VALUES\n"
      << filasComponentes.join(QStringLiteral(",\n")) << ";\n";
    if (!filasMedidas.isEmpty()) {
        s << "INSERT INTO mMedidaCaseraAlimento (idAlimento, idMedidaCasera, RacionHabitual, "
             "Habitual) VALUES\n"
          << filasMedidas.join(QStringLiteral(",\n")) << ";\n";
    }
    if (!filasMarcas.isEmpty()) {
        s << "INSERT INTO mGrupoAlimentosComerciales (id, Codigo, Nombre) VALUES\n"
          << filasMarcas.join(QStringLiteral(",\n")) << ";\n";
    }
    return {sql, procedencia, excluidos, raciones, procedenciaCiqual};
}
