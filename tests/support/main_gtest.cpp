// main común de las pruebas de GoogleTest: una carpeta de usuario propia del
// proceso y una QCoreApplication para los controladores de Qt SQL y QSettings.
// Una prueba de PostgreSQL (_pg) sin servidor de pruebas termina con el código
// 77, que CTest cuenta como saltada.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextStream>
#include <cstring>

#include "support/entornodeprueba.h"

namespace {

constexpr int kCodigoSaltada = 77;

bool soloLista(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (trofalia::pruebas::PruebasEnServidor() &&
        trofalia::pruebas::CadenaServidorPruebas().isEmpty() && !soloLista(argc, argv)) {
        QTextStream(stdout) << "Sin servidor PostgreSQL de pruebas (scripts/servidorpruebas): "
                               "se salta.\n";
        return kCodigoSaltada;
    }
    trofalia::pruebas::PreparaEntornoDePrueba();
    QCoreApplication aplicacion(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QCoreApplication::setApplicationName(QStringLiteral("Trofalia"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
