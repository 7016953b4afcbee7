#include <gtest/gtest.h>

#include "anthropometry/percentileslote.h"

using namespace trofalia::anthropometry;

namespace {

ReferenciasCrecimiento referencias() {
    ReferenciasCrecimiento r;
    r.Agrega(1, 1, {0, 1, 20, 0.1, -1, -1});   // peso de hombre: M 20, S 0,1
    r.Agrega(12, 2, {0, 1, 15, 0.2, -1, -1});  // pliegue de mujer
    return r;
}

const QVector<MedidaCatalogo> kMedidas = {{1, QStringLiteral("Peso"), false},
                                          {12, QStringLiteral("Pliegue tricipital"), true}};

ResultadoLote procesa(const QString& texto, QStringList* lineas) {
    QString entrada = texto;
    QString salida;
    QTextStream in(&entrada);
    QTextStream out(&salida);
    const ResultadoLote resultado = CalculaPercentilesLote(in, out, referencias(), kMedidas);
    out.flush();
    *lineas = salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return resultado;
}

}  // namespace

TEST(PercentilesLote, EscribeEdadLimitesYPercentil) {
    QStringList lineas;
    const ResultadoLote r = procesa(QStringLiteral("sexo,fecha_nacimiento,fecha,medida,valor\n"
                                                   "M,2020-01-31,2025-02-01,peso,20\n"
                                                   "M,2020-01-31,2025-02-01,1,12\n"
                                                   "F,15/03/2010,15/03/2026,Pliegue tricipital,15\n"
                                                   "F,2010-03-15,2026-03-15,12,20\n"
                                                   "\n"),
                                    &lineas);
    EXPECT_TRUE(r.errores.isEmpty()) << r.errores.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_EQ(lineas[0], QStringLiteral("sexo,fecha_nacimiento,fecha,medida,valor,edad_meses,"
                                        "limite_inferior,limite_superior,percentil"));
    EXPECT_EQ(lineas[1], QStringLiteral("M,2020-01-31,2025-02-01,1,20,61,16.24,23.76,50"));
    EXPECT_TRUE(lineas[2].endsWith(QStringLiteral(",N/D"))) << "por debajo del P2";
    EXPECT_TRUE(lineas[3].contains(QStringLiteral(",192,"))) << "16 años en meses";
    EXPECT_TRUE(lineas[3].endsWith(QStringLiteral(",50")));
    EXPECT_TRUE(lineas[4].endsWith(QStringLiteral(",N/D"))) << "reducidos: fuera de 15-85";
    EXPECT_EQ(r.filas, 4);
}

TEST(PercentilesLote, LosErroresNombranLaLinea) {
    QStringList lineas;
    const ResultadoLote r = procesa(QStringLiteral("Q,2020-01-01,2025-01-01,1,20\n"
                                                   "M,2020-13-01,2025-01-01,1,20\n"
                                                   "M,2020-01-01,2019-01-01,1,20\n"
                                                   "M,2020-01-01,2025-01-01,Altura,20\n"
                                                   "M,2020-01-01,2025-01-01,1,cero\n"
                                                   "M,2020-01-01,2025-01-01,1\n"
                                                   "M,2020-01-01,2025-01-01,1,20\n"),
                                    &lineas);
    ASSERT_EQ(r.errores.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(r.errores[i].startsWith(QStringLiteral("Línea %1:").arg(i + 1)))
            << r.errores[i].toStdString();
    }
    EXPECT_TRUE(r.errores[3].contains(QStringLiteral("«Altura»")));
    EXPECT_EQ(r.filas, 1);
}
