// main común de las pruebas de GoogleTest: una carpeta de usuario propia del
// proceso y una QCoreApplication para los controladores de Qt SQL y QSettings.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/entornodeprueba.h"

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QCoreApplication aplicacion(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QCoreApplication::setApplicationName(QStringLiteral("Trofalia"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
