// "Aceptar" de la configuración: datos del especialista y componentes en una
// sola transacción. Un fallo en cualquiera de las escrituras deja la base
// como estaba.
#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "foods/grabaconfiguracion.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::foods;
using trofalia::pruebas::BaseDePrueba;

namespace {

bool mostrado(const QSqlDatabase& db, int id) {
    return ValorEscalar(db, QStringLiteral("SELECT PreMostrado FROM mComponentes WHERE id = ?"),
                        {id})
        .toBool();
}

ComponenteVisible componente(int id, bool preMostrado) {
    ComponenteVisible c;
    c.id = id;
    c.preMostrado = preMostrado;
    return c;
}

}  // namespace

class GrabaConfiguracionTest : public BaseDePrueba {
protected:
    const DatosEspecialista nuevos{QStringLiteral("Pilar d'Ors"), QStringLiteral("Clínica Sur"),
                                   QStringLiteral("600 000 000"),
                                   QStringLiteral("consulta@ejemplo.es")};
};

TEST_F(GrabaConfiguracionTest, GrabaLasDosPartes) {
    // Vitamina A (23) se muestra por defecto y el retinol (24) no.
    ASSERT_TRUE(mostrado(db, 23));
    ASSERT_FALSE(mostrado(db, 24));
    GrabaConfiguracion(db, nuevos, {componente(23, false), componente(24, true)});
    EXPECT_EQ(LeeDatosEspecialista(db).nombre, QStringLiteral("Pilar d'Ors"));
    EXPECT_EQ(LeeDatosEspecialista(db).correo, QStringLiteral("consulta@ejemplo.es"));
    EXPECT_FALSE(mostrado(db, 23));
    EXPECT_TRUE(mostrado(db, 24));
}

TEST_F(GrabaConfiguracionTest, UnFalloEnLosComponentesNoDejaNada) {
    struct Caso {
        const char* nombre;
        QVector<ComponenteVisible> componentes;
        const char* disparador;  // condición del fallo provocado; vacío: sin él
    };
    const Caso casos[] = {
        {"la base rechaza un componente",
         {componente(23, false), componente(24, true)},
         "NEW.id = 24"},
        {"un componente que no existe", {componente(23, false), componente(99999, true)}, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const DatosEspecialista antes = LeeDatosEspecialista(db);
        if (*caso.disparador) {
            trofalia::pruebas::ProvocaFallo(db, QStringLiteral("falla"), QStringLiteral("UPDATE"),
                                            QStringLiteral("mComponentes"),
                                            QString::fromUtf8(caso.disparador));
        }
        EXPECT_THROW(GrabaConfiguracion(db, nuevos, caso.componentes), ErrorBaseDeDatos);
        if (*caso.disparador) {
            trofalia::pruebas::QuitaFallo(db, QStringLiteral("falla"),
                                          QStringLiteral("mComponentes"));
        }
        const DatosEspecialista despues = LeeDatosEspecialista(db);
        EXPECT_EQ(despues.nombre, antes.nombre);
        EXPECT_EQ(despues.empresa, antes.empresa);
        EXPECT_EQ(despues.telefono, antes.telefono);
        EXPECT_EQ(despues.correo, antes.correo);
        EXPECT_NE(despues.nombre, nuevos.nombre);
        EXPECT_TRUE(mostrado(db, 23));
        EXPECT_FALSE(mostrado(db, 24));
    }
}
