#include <gtest/gtest.h>

#include "core/lectorcsv.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;

TEST(LeeCsv, CamposSegunRfc4180) {
    const struct {
        const char* nombre;
        const char* texto;
        QList<QStringList> registros;
    } casos[] = {
        {"sencillo", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"sin fin de línea al final", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"comillas con el separador dentro", "x,\"30,5\",y\n", {{"x", "30,5", "y"}}},
        {"comillas dobladas", "\"dijo \"\"hola\"\"\",2\n", {{"dijo \"hola\"", "2"}}},
        {"salto de línea entre comillas",
         "\"dos\nlíneas\",b\nc,d\n",
         {{"dos\nlíneas", "b"}, {"c", "d"}}},
        {"CRLF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"CR suelto", "a,b\r1,2", {{"a", "b"}, {"1", "2"}}},
        {"marca UTF-8", "\xEF\xBB\xBFsexo,valor\nM,2\n", {{"sexo", "valor"}, {"M", "2"}}},
        {"punto y coma en la cabecera",
         "sexo;valor\nF;\"30,5\"\nM;31,5\n",
         {{"sexo", "valor"}, {"F", "30,5"}, {"M", "31,5"}}},
        {"campos vacíos", ",,\n\"\",x\n", {{"", "", ""}, {"", "x"}}},
        {"líneas vacías", "\na\n\r\n\nb\n", {{"a"}, {"b"}}},
        {"blancos tal cual", " a , b \n", {{" a ", " b "}}},
        {"vacío", "", {}},
    };
    for (const auto& caso : casos) {
        const DocumentoCsv documento = LeeCsv(QString::fromUtf8(caso.texto));
        ASSERT_EQ(documento.registros.size(), caso.registros.size()) << caso.nombre;
        for (qsizetype i = 0; i < caso.registros.size(); ++i) {
            EXPECT_EQ(documento.registros[i].campos, caso.registros[i]) << caso.nombre;
            EXPECT_TRUE(documento.registros[i].error.isEmpty()) << caso.nombre;
        }
    }
}

TEST(LeeCsv, ElSeparadorSaleDeLaPrimeraLinea) {
    const std::pair<const char*, char> casos[] = {
        {"a;b;c\n1,5;2;3\n", ';'},
        {"a,b,c\n1;2;3\n", ','},
        {"\"a;b\",c\n", ','},  // el ';' entre comillas no cuenta
        {"\"a,b\";c\n", ';'},  // ni la ',' entre comillas
        {"\xEF\xBB\xBF;\n", ';'},
        {"solo\n", ','},
        {"", ','},
    };
    for (const auto& [texto, separador] : casos) {
        EXPECT_EQ(DetectaSeparadorCsv(QString::fromUtf8(texto)), QLatin1Char(separador)) << texto;
        EXPECT_EQ(LeeCsv(QString::fromUtf8(texto)).separador, QLatin1Char(separador)) << texto;
    }
}

TEST(LeeCsv, CadaRegistroSabeSuLineaYSusErrores) {
    const DocumentoCsv documento = LeeCsv(
        QStringLiteral("cabecera\n\n\"dos\nlíneas\"\n\"cerrado\"pegado,x\nbien\n\"sin cerrar\n"));
    ASSERT_EQ(documento.registros.size(), 5);
    const int lineas[] = {1, 3, 5, 6, 7};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(documento.registros[i].linea, lineas[i]) << i;
    }
    EXPECT_TRUE(documento.registros[1].error.isEmpty());
    EXPECT_EQ(documento.registros[2].campos,
              (QStringList{QStringLiteral("cerradopegado"), QStringLiteral("x")}));
    EXPECT_TRUE(documento.registros[2].error.contains(QStringLiteral("después de las comillas")));
    EXPECT_TRUE(documento.registros[3].error.isEmpty());
    EXPECT_EQ(documento.registros[4].campos, QStringList{QStringLiteral("sin cerrar\n")});
    EXPECT_TRUE(documento.registros[4].error.contains(QStringLiteral("comillas de cierre")));
}
