// main común de las pruebas de GoogleTest: una QCoreApplication para los
// controladores de Qt SQL y QSettings.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QCoreApplication::setApplicationName(QStringLiteral("Trofalia"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
