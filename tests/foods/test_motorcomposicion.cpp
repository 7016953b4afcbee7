#include <gtest/gtest.h>

#include <vector>

#include "core/basededatos.h"
#include "foods/factoresenergia.h"
#include "foods/motorcomposicion.h"
#include "support/basedeprueba.h"

using namespace trofalia::foods;
using trofalia::core::Ejecuta;
using trofalia::core::InsertaYDevuelveClave;
using trofalia::pruebas::BaseDePrueba;

namespace {

constexpr int kEnergia = 1;
constexpr int kProteinas = 4;
constexpr int kHidratos = 10;
constexpr int kVitamina = 21;

// Un valor esperado: una cantidad, o "sin dato" / "trazas".
struct Esperado {
    int componente;
    double cantidad;  // -1 sin dato, -2 trazas
};

void ComparaVector(const VectorNutrientes& vector, const std::vector<Esperado>& esperados,
                   const std::string& caso) {
    std::vector<bool> visto(kNumeroComponentes, false);
    for (const Esperado& esperado : esperados) {
        const ValorNutriente& valor = Componente(vector, esperado.componente);
        visto[esperado.componente - 1] = true;
        if (esperado.cantidad < 0) {
            EXPECT_EQ(valor.Codigo(), esperado.cantidad)
                << caso << ", componente " << esperado.componente;
        } else {
            EXPECT_TRUE(valor.esCantidad()) << caso << ", componente " << esperado.componente;
            EXPECT_NEAR(valor.cantidad(), esperado.cantidad, 1e-9)
                << caso << ", componente " << esperado.componente;
        }
    }
    for (int id = 1; id <= kNumeroComponentes; ++id) {
        if (!visto[id - 1]) {
            EXPECT_EQ(Componente(vector, id), ValorNutriente::Cantidad(0))
                << caso << ": el componente " << id << " debería ser 0";
        }
    }
}

// Alimentos, recetas y complementos de las pruebas, con valores sencillos
// por 100 g de porción comestible:
//   1 Lentejas: comestible 80 %, 300 kcal, 10 g de proteínas.
//   2 Té: vitamina en trazas.        3 Naranja: 0,3 de vitamina.
//   4 Caldo: vitamina sin dato.      5 Harina: 10 g proteínas, 70 g hidratos.
//   6 Azúcar: 100 g hidratos.        8 Hueso: comestible 0, 10 g proteínas,
//                                      vitamina sin dato.
// Recetas: 10 Bizcocho (200 g harina + 100 g azúcar); 11 Vacía (0 g de
// lentejas y 0 g de té); 12 Pan relleno ↔ 13 Relleno (se contienen una a
// otra); 14 Sopa infinita (se contiene a sí misma); 15 Tarta (300 g de
// bizcocho + 100 g de lentejas); 16 Té con azúcar (200 g de té + 10 g de
// azúcar).
// Complemento 3 (el mismo id que la naranja, en otra tabla): 20 g de
// proteínas y vitamina sin dato.
class MotorComposicionTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        for (const char* tabla : {"mAlimentosComponentes", "mAlimentos", "tRecetaElemento",
                                  "mRecetas", "mEnteralesComponentesAlimentos"}) {
            Ejecuta(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        }
        alimento(1, "Lentejas", 80, {{kEnergia, 300}, {kProteinas, 10}});
        alimento(2, "Té", 100, {{kVitamina, -2}});
        alimento(3, "Naranja", 100, {{kVitamina, 0.3}});
        alimento(4, "Caldo", 100, {{kVitamina, -1}});
        alimento(5, "Harina", 100, {{kProteinas, 10}, {kHidratos, 70}});
        alimento(6, "Azúcar", 100, {{kHidratos, 100}});
        alimento(8, "Hueso", 0, {{kProteinas, 10}, {kVitamina, -1}});
        receta(10, "Bizcocho", {{'A', 5, 200}, {'A', 6, 100}});
        receta(11, "Vacía", {{'A', 1, 0}, {'A', 2, 0}});
        receta(12, "Pan relleno", {{'A', 5, 100}, {'R', 13, 50}});
        receta(13, "Relleno", {{'A', 6, 20}, {'R', 12, 10}});
        receta(14, "Sopa infinita", {{'A', 1, 100}, {'R', 14, 100}});
        receta(15, "Tarta", {{'R', 10, 300}, {'A', 1, 100}});
        receta(16, "Té con azúcar", {{'A', 2, 200}, {'A', 6, 10}});
        Ejecuta(db,
                QStringLiteral("INSERT INTO mEnteralesComponentesAlimentos (idAlimento, "
                               "idComponente, Valor) VALUES (3, ?, 20), (3, ?, -1)"),
                {kProteinas, kVitamina});
    }

    struct Fila {
        int componente;
        double valor;
    };
    void alimento(int id, const char* nombre, double comestible, const std::vector<Fila>& filas) {
        Ejecuta(db,
                QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible) "
                               "VALUES (?, ?, ?, 100, ?)"),
                {id, QStringLiteral("%1").arg(1000 + id), QString::fromUtf8(nombre), comestible});
        for (const Fila& fila : filas) {
            Ejecuta(db,
                    QStringLiteral("INSERT INTO mAlimentosComponentes (idAlimento, "
                                   "idComponente, Valor) VALUES (?, ?, ?)"),
                    {id, fila.componente, fila.valor});
        }
    }

    struct ElementoFila {
        char tipo;
        int id;
        double cantidad;
    };
    void receta(int id, const char* nombre, const std::vector<ElementoFila>& elementos) {
        Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (?, ?)"),
                {id, QString::fromUtf8(nombre)});
        for (const ElementoFila& e : elementos) {
            Ejecuta(db, QStringLiteral("INSERT INTO tRecetaElemento VALUES (?, ?, ?, ?)"),
                    {id, e.id, QString(QLatin1Char(e.tipo)), e.cantidad});
        }
    }

    int estudio() {
        return InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tEncuesta (idPaciente, Nombre, Tipo) VALUES (1, "
                           "'Recordatorio', 'E')"),
            {});
    }
    int dia(int idEncuesta, int numero) {
        return InsertaYDevuelveClave(
            db, QStringLiteral("INSERT INTO tDieta (idEncuesta, Dia, Ingestas) VALUES (?, ?, 0)"),
            {idEncuesta, numero}, QStringLiteral("Id"));
    }
    int toma(int idEncuesta, int idDieta, int ingesta, const std::vector<ElementoFila>& elementos) {
        const int id = InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tMenu (idEncuesta, idDieta, idIngesta) VALUES (?, ?, ?)"),
            {idEncuesta, idDieta, ingesta});
        int orden = 0;
        for (const ElementoFila& e : elementos) {
            Ejecuta(db,
                    QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, "
                                   "\"Tipo Elemento\", Cantidad, Orden) VALUES (?, ?, ?, ?, ?)"),
                    {id, e.id, QString(QLatin1Char(e.tipo)), e.cantidad, ++orden});
        }
        return id;
    }
};

TEST_F(MotorComposicionTest, ElementosSueltos) {
    const MotorComposicion motor(db);
    struct Caso {
        const char* nombre;
        char tipo;
        int id;
        double cantidad;
        std::vector<Esperado> esperados;
    };
    const std::vector<Caso> casos = {
        // 150 × 0,8 × 10 / 100 = 12 g; 150 × 0,8 × 300 / 100 = 360 kcal.
        {"150 g de lentejas", 'A', 1, 150, {{kEnergia, 360}, {kProteinas, 12}}},
        {"0 g de té: el código pasa", 'A', 2, 0, {{kVitamina, -2}}},
        {"porción comestible 0", 'A', 8, 100, {{kVitamina, -1}}},
        {"cantidad negativa", 'A', 1, -50, {}},
        {"alimento inexistente", 'A', 999, 100, {}},
        // Escala 0,5: 100 g de harina (10 g prot., 70 g HC) y 50 g de azúcar.
        {"150 g de bizcocho", 'R', 10, 150, {{kProteinas, 10}, {kHidratos, 120}}},
        // Escala 0,5: 150 g de bizcocho (10 g prot., 120 g HC) y 50 g de
        // lentejas (50 × 0,8 × 10 / 100 = 4 g prot., 120 kcal).
        {"receta dentro de receta",
         'R',
         15,
         200,
         {{kEnergia, 120}, {kProteinas, 14}, {kHidratos, 120}}},
        {"receta de 0 g", 'R', 11, 100, {}},
        // Escala 0,5: 100 g de té y 5 g de azúcar.
        {"105 g de té con azúcar", 'R', 16, 105, {{kHidratos, 5}, {kVitamina, -2}}},
        {"0 g de una receta: solo los códigos", 'R', 16, 0, {{kVitamina, -2}}},
        {"receta inexistente", 'R', 999, 100, {}},
        // 200 × 20 / 100 = 40 g; el «sin dato» del complemento cuenta 0.
        {"200 g de complemento", 'C', 3, 200, {{kProteinas, 40}}},
        {"tipo desconocido", 'X', 1, 100, {}},
    };
    for (const Caso& caso : casos) {
        ComparaVector(motor.Elemento(caso.tipo, caso.id, caso.cantidad), caso.esperados,
                      caso.nombre);
    }
    ComparaVector(motor.Receta(10, 0), {}, "0 g de bizcocho");

    double escala = -1;
    motor.Receta(10, 150, &escala);
    EXPECT_DOUBLE_EQ(escala, 0.5);
    motor.Receta(11, 100, &escala);
    EXPECT_EQ(escala, 0) << "una receta de 0 g no divide entre 0";
}

TEST_F(MotorComposicionTest, TomasConCodigosYComplementos) {
    const MotorComposicion motor(db);
    const int idEncuesta = estudio();
    const int idDieta = dia(idEncuesta, 1);
    struct Caso {
        const char* nombre;
        std::vector<ElementoFila> elementos;
        std::vector<Esperado> esperados;
    };
    const std::vector<Caso> casos = {
        {"trazas sin otra fuente", {{'A', 2, 100}}, {{kVitamina, -2}}},
        {"trazas y 0,3", {{'A', 2, 100}, {'A', 3, 100}}, {{kVitamina, 0.3}}},
        {"trazas, 0,3 y sin dato",
         {{'A', 2, 100}, {'A', 3, 100}, {'A', 4, 50}},
         {{kVitamina, 0.3}}},
        {"sin dato y trazas", {{'A', 4, 100}, {'A', 2, 100}}, {{kVitamina, -1}}},
        {"trazas y trazas", {{'A', 2, 100}, {'A', 2, 30}}, {{kVitamina, -2}}},
        // El complemento no cuenta en la toma.
        {"alimento y complemento",
         {{'A', 1, 150}, {'C', 3, 200}},
         {{kEnergia, 360}, {kProteinas, 12}}},
        {"toma vacía", {}, {}},
    };
    int ingesta = 0;
    for (const Caso& caso : casos) {
        const int idMenu = toma(idEncuesta, idDieta, ++ingesta, caso.elementos);
        ComparaVector(motor.Toma(idMenu), caso.esperados, caso.nombre);
    }
}

TEST_F(MotorComposicionTest, DiasYEstudioConUnaConsulta) {
    const MotorComposicion motor(db);
    const int idEncuesta = estudio();
    const int lunes = dia(idEncuesta, 1);
    const int martes = dia(idEncuesta, 2);
    const int miercoles = dia(idEncuesta, 3);
    toma(idEncuesta, lunes, 1, {{'A', 1, 150}, {'C', 3, 100}});
    toma(idEncuesta, lunes, 3, {{'R', 10, 150}});
    toma(idEncuesta, martes, 1, {{'A', 3, 100}});
    toma(idEncuesta, miercoles, 1, {});
    // Lunes: 12 g de proteínas y 360 kcal de lentejas + 10 g y 120 g de HC
    // del bizcocho. Martes: 0,3 de vitamina.
    const std::vector<Esperado> lunesEsperado = {
        {kEnergia, 360}, {kProteinas, 22}, {kHidratos, 120}};
    ComparaVector(motor.Dia(lunes), lunesEsperado, "lunes");
    ComparaVector(motor.Dia(miercoles), {}, "día con una toma vacía");
    ComparaVector(motor.Dia(dia(idEncuesta, 4)), {}, "día sin tomas");
    ComparaVector(motor.Estudio(idEncuesta),
                  {{kEnergia, 360}, {kProteinas, 22}, {kHidratos, 120}, {kVitamina, 0.3}},
                  "estudio");
    ComparaVector(motor.Estudio(estudio()), {}, "estudio vacío");

    const auto dias = motor.DiasDelEstudio(idEncuesta);
    ASSERT_EQ(dias.size(), 4u);
    ComparaVector(dias.at(1), lunesEsperado, "lunes del estudio");
    ComparaVector(dias.at(2), {{kVitamina, 0.3}}, "martes del estudio");
    ComparaVector(dias.at(3), {}, "miércoles del estudio");
    ComparaVector(dias.at(4), {}, "jueves del estudio");
}

TEST_F(MotorComposicionTest, RechazaLaRecetaQueSeContieneASiMisma) {
    const MotorComposicion motor(db);
    struct Caso {
        int id;
        const char* mensaje;
    };
    const Caso casos[] = {{12, "La receta «Pan relleno» se contiene a sí misma."},
                          {13, "La receta «Relleno» se contiene a sí misma."},
                          {14, "La receta «Sopa infinita» se contiene a sí misma."}};
    for (const Caso& caso : casos) {
        try {
            motor.Receta(caso.id, 100);
            ADD_FAILURE() << "aceptó la receta " << caso.id;
        } catch (const ErrorRecetaCircular& error) {
            EXPECT_EQ(error.mensaje(), QString::fromUtf8(caso.mensaje));
            EXPECT_EQ(error.idReceta(), caso.id);
        }
    }
    const int idEncuesta = estudio();
    const int idMenu = toma(idEncuesta, dia(idEncuesta, 1), 1, {{'R', 14, 100}});
    EXPECT_THROW(motor.Toma(idMenu), ErrorRecetaCircular);
    ComparaVector(motor.Receta(10, 150), {{kProteinas, 10}, {kHidratos, 120}},
                  "el motor sigue sirviendo");
}

TEST_F(MotorComposicionTest, RecargaLeeLosCambios) {
    MotorComposicion motor(db);
    ComparaVector(motor.Receta(15, 200), {{kEnergia, 120}, {kProteinas, 14}, {kHidratos, 120}},
                  "antes");
    Ejecuta(db,
            QStringLiteral("UPDATE mAlimentosComponentes SET Valor = 30 WHERE idAlimento = 1 "
                           "AND idComponente = ?"),
            {kProteinas});
    Ejecuta(db, QStringLiteral("UPDATE tRecetaElemento SET Cantidad = 300 WHERE CodigoReceta = 10 "
                               "AND \"Codigo Elemento\" = 6"));
    ComparaVector(motor.Receta(15, 200), {{kEnergia, 120}, {kProteinas, 14}, {kHidratos, 120}},
                  "sin recargar, lo leído");
    motor.Recarga();
    // Bizcocho de 500 g; la tarta, escala 0,5: 150 g de bizcocho (escala
    // 0,3: 60 g de harina, 6 g prot. y 42 g HC; 90 g de azúcar) y 50 g de
    // lentejas con 30 g de proteínas (50 × 0,8 × 30 / 100 = 12 g).
    ComparaVector(motor.Receta(15, 200), {{kEnergia, 120}, {kProteinas, 18}, {kHidratos, 132}},
                  "recargado");
}

TEST_F(MotorComposicionTest, IdsMuyDispersos) {
    alimento(5000000, "Alimento de id alto", 50, {{kProteinas, 10}});
    const MotorComposicion motor(db);
    // 100 × 0,5 × 10 / 100 = 5 g.
    ComparaVector(motor.Alimento(5000000, 100), {{kProteinas, 5}}, "id alto");
    ComparaVector(motor.Alimento(1, 150), {{kEnergia, 360}, {kProteinas, 12}}, "id bajo");
    ComparaVector(motor.Alimento(4999999, 100), {}, "id que no existe");
}

TEST(FactoresEnergia, MacronutrientesAlcoholYKilojulios) {
    // 3,75 × 10 + 4 × 5 + 9 × 2 = 37,5 + 20 + 18.
    EXPECT_DOUBLE_EQ(EnergiaMacronutrientes(10, 5, 2), 75.5);
    EXPECT_DOUBLE_EQ(GramosAlcohol(89.5, 10, 5, 2), 2) << "(89,5 − 75,5) / 7";
    EXPECT_EQ(GramosAlcohol(70, 10, 5, 2), 0) << "diferencia negativa";
    EXPECT_DOUBLE_EQ(PorcentajeEnergia(20, 80), 25);
    EXPECT_EQ(PorcentajeEnergia(20, 0), 0);
    EXPECT_DOUBLE_EQ(KilojuliosDeKcal(100), 418.6);
}

}  // namespace
