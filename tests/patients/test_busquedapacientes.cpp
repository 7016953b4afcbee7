// La lista de pacientes: el filtro por palabras sin mayúsculas ni tildes, el
// orden, las páginas y la clave de búsqueda que la hace posible.
#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/esquema.h"
#include "core/sqltransaction.h"
#include "patients/repositoriopacientes.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::patients;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

FichaPaciente ficha(const QString& apellidos, const QString& nombres) {
    FichaPaciente f;
    f.apellidos = apellidos;
    f.nombres = nombres;
    f.fechaNacimiento = QDate(1990, 6, 15);
    f.sexo = QStringLiteral("F");
    return f;
}

QVector<int> ids(const QVector<FilaListaPacientes>& filas) {
    QVector<int> resultado;
    for (const FilaListaPacientes& f : filas) {
        resultado << f.id;
    }
    return resultado;
}

QString clave(const QSqlDatabase& db, int id) {
    return ValorEscalar(db, QStringLiteral("SELECT ClaveBusqueda FROM tPaciente WHERE id = ?"),
                        {id})
        .toString();
}

}  // namespace

class BusquedaPacientesTest : public BaseDePrueba {
protected:
    int alta(const QString& apellidos, const QString& nombres, const QDate& fechaAlta) {
        RepositorioPacientes repositorio(db);
        const int id = repositorio.Inserta(ficha(apellidos, nombres), {});
        Ejecuta(db, QStringLiteral("UPDATE tPaciente SET FechaAlta = ? WHERE id = ?"),
                {fechaAlta, id});
        return id;
    }
};

TEST_F(BusquedaPacientesTest, CadaPalabraEnApellidosONombreSinMayusculasNiTildes) {
    const int lucia = alta(QStringLiteral("García Pérez"), QStringLiteral("Lucía"), {2025, 1, 10});
    const int angel = alta(QStringLiteral("Álvarez"), QStringLiteral("Ángel"), {2025, 3, 1});
    const int begona = alta(QStringLiteral("Muñoz"), QStringLiteral("Begoña"), {2025, 2, 1});
    const int jesus = alta(QStringLiteral("Güell"), QStringLiteral("Jesús"), {2025, 2, 1});
    const int rosa = alta(QStringLiteral("O'Neill"), QStringLiteral("Rosa"), {2025, 4, 1});
    const int zoe = alta(QStringLiteral("100%_Real"), QStringLiteral("Zoe"), {2025, 5, 1});
    const int inigo = alta(QStringLiteral("Garrido"), QStringLiteral("Íñigo"), {2025, 6, 1});
    const int edgar = alta(QStringLiteral("Sanz"), QStringLiteral("Edgar"), {2025, 1, 5});
    const int nuria = alta(QStringLiteral("Barça"), QStringLiteral("Núria"), {2024, 12, 1});
    RepositorioPacientes repositorio(db);
    repositorio.DaDeBaja(inigo);

    // Los más recientes primero; a igual fecha de alta, el último dado de alta.
    const QVector<int> todos = {zoe, rosa, angel, jesus, begona, lucia, edgar, nuria};
    struct Caso {
        const char* filtro;
        QVector<int> esperados;
    };
    const Caso casos[] = {
        {"", todos},
        {"   ", todos},
        {"garcia", {lucia}},
        {"GARCÍA", {lucia}},
        {"alvarez", {angel}},
        {"álvarez", {angel}},
        {"ÁLVAREZ", {angel}},
        {"angel", {angel}},
        {"munoz", {begona}},
        {"Muñoz", {begona}},
        {"begoña", {begona}},
        {"guell", {jesus}},
        {"güell", {jesus}},
        {"barca", {nuria}},
        {"BARÇA NURIA", {nuria}},
        {"lucia garcia", {lucia}},
        {"garcia lucia", {lucia}},
        {"pérez lucía", {lucia}},
        {"García Pérez, Lucía", {lucia}},
        {"lucia alvarez", {}},  // cada palabra, en el mismo paciente
        {"ez", {angel, lucia}},
        {"gar", {lucia, edgar}},  // Garrido está dado de baja
        {"inigo", {}},
        {"o'n", {rosa}},
        {"O’Neill", {rosa}},
        {"x'y", {}},
        {"%", {zoe}},
        {"_", {zoe}},
        {"0%_", {zoe}},
        {"\\", {}},
        {"zz", {}},
    };
    for (const Caso& caso : casos) {
        const PaginaPacientes pagina = repositorio.Pagina(QString::fromUtf8(caso.filtro), 100);
        EXPECT_EQ(ids(pagina.filas), caso.esperados) << "filtro «" << caso.filtro << "»";
        EXPECT_FALSE(pagina.hayMas) << caso.filtro;
    }
    const PaginaPacientes lista = repositorio.Pagina({}, 100);
    EXPECT_EQ(lista.filas.at(0).nombreCompleto, QStringLiteral("100%_Real, Zoe"));
    EXPECT_EQ(lista.filas.at(0).fechaAlta, QDate(2025, 5, 1));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPaciente")), 9) << "la baja no borra";
}

TEST_F(BusquedaPacientesTest, LasPaginasSiguenElOrdenSinRepetirNiSaltarse) {
    const int p1 = alta(QStringLiteral("Uno"), QStringLiteral("A"), {2025, 1, 1});
    const int p2 = alta(QStringLiteral("Dos"), QStringLiteral("A"), {2025, 1, 2});
    const int p3 = alta(QStringLiteral("Tres"), QStringLiteral("A"), {2025, 1, 2});
    const int p4 = alta(QStringLiteral("Cuatro"), QStringLiteral("A"), {2025, 1, 1});
    const int p5 = alta(QStringLiteral("Cinco"), QStringLiteral("A"), {2025, 1, 1});
    const int p6 = alta(QStringLiteral("Seis"), QStringLiteral("B"), {2025, 1, 3});
    // Sin fecha de alta van al final, el de id mayor primero.
    Ejecuta(db, QStringLiteral("UPDATE tPaciente SET FechaAlta = NULL WHERE id IN (?, ?)"),
            {p4, p5});
    // Seis es el más reciente, pero no tiene ninguna «a».
    const QVector<int> orden = {p3, p2, p1, p5, p4};

    RepositorioPacientes repositorio(db);
    for (int tamano = 1; tamano <= 6; ++tamano) {
        QVector<int> leidos;
        std::optional<FilaListaPacientes> ultima;
        int paginas = 0;
        for (;;) {
            const PaginaPacientes pagina = repositorio.Pagina(QStringLiteral("a"), tamano, ultima);
            ASSERT_LE(pagina.filas.size(), tamano);
            leidos += ids(pagina.filas);
            ++paginas;
            if (!pagina.hayMas) {
                break;
            }
            ASSERT_FALSE(pagina.filas.isEmpty());
            ultima = pagina.filas.constLast();
        }
        EXPECT_EQ(leidos, orden) << "páginas de " << tamano;
        EXPECT_EQ(paginas, (5 + tamano - 1) / tamano) << "páginas de " << tamano;
    }
    // Con filtro, la página sigue detrás de la última fila que casó.
    const PaginaPacientes primera = repositorio.Pagina(QStringLiteral("seis"), 1);
    EXPECT_EQ(ids(primera.filas), QVector<int>{p6});
    EXPECT_FALSE(primera.hayMas);
}

TEST_F(BusquedaPacientesTest, LaClaveSigueAlCambioDeApellidosYNombre) {
    RepositorioPacientes repositorio(db);
    const int id =
        repositorio.Inserta(ficha(QStringLiteral(" Núñez "), QStringLiteral("Íñigo")), {});
    EXPECT_EQ(clave(db, id), QStringLiteral("nunez inigo"));

    FichaPaciente cambiada = *repositorio.Carga(id);
    cambiada.apellidos = QStringLiteral("Domínguez Vázquez");
    cambiada.nombres = QStringLiteral("María José");
    repositorio.Actualiza(cambiada, {});
    EXPECT_EQ(clave(db, id), QStringLiteral("dominguez vazquez maria jose"));
    EXPECT_EQ(ids(repositorio.Pagina(QStringLiteral("vazquez jose"), 10).filas), QVector<int>{id});
    EXPECT_TRUE(repositorio.Pagina(QStringLiteral("nunez"), 10).filas.isEmpty());
}

TEST_F(BusquedaPacientesTest, LaMigracionRellenaLaClaveDeLosPacientesQueYaHabia) {
    QSqlDatabase antigua = abreVacia(QStringLiteral("antigua.db"));
    PreparaBaseDeDatos(antigua, 1);
    ASSERT_EQ(VersionEsquema(antigua), 1);
    ASSERT_FALSE(ColumnasDeTabla(antigua, QStringLiteral("tPaciente"))
                     .contains(QStringLiteral("ClaveBusqueda")));
    // Más pacientes que una tanda del relleno, para recorrer varias.
    {
        SqlTransaction transaccion(antigua);
        for (int i = 1; i <= 1205; ++i) {
            Ejecuta(antigua,
                    QStringLiteral("INSERT INTO tPaciente (id, Apellidos, Nombres, FechaAlta, "
                                   "Visible) VALUES (?, ?, ?, '2020-01-01', TRUE)"),
                    {i, QStringLiteral("Ibáñez %1").arg(i), QStringLiteral("Ana")});
        }
        Ejecuta(antigua,
                QStringLiteral("INSERT INTO tPaciente (id, Apellidos, Nombres, FechaAlta, Visible) "
                               "VALUES (2000, 'García Pérez', 'Lucía', '2021-03-04', TRUE), "
                               "(2001, 'MUÑOZ', NULL, '2021-03-04', TRUE)"));
        transaccion.commit();
    }

    const PreparacionBaseDeDatos preparacion = PreparaBaseDeDatos(antigua);
    // Todas las que siguen a la 1 (la numeración puede tener huecos); la
    // primera, la de la clave de búsqueda.
    EXPECT_EQ(preparacion.migracionesAplicadas.size(), Migraciones().size() - 1);
    EXPECT_EQ(preparacion.migracionesAplicadas.value(0), Migraciones().at(1).descripcion);
    EXPECT_EQ(VersionEsquema(antigua), VersionEsquemaDelPrograma());
    EXPECT_EQ(clave(antigua, 2000), QStringLiteral("garcia perez lucia"));
    EXPECT_EQ(clave(antigua, 2001), QStringLiteral("munoz"));
    EXPECT_EQ(clave(antigua, 1205), QStringLiteral("ibanez 1205 ana"));
    EXPECT_EQ(CuentaFilas(antigua, QStringLiteral("tPaciente WHERE ClaveBusqueda IS NULL")), 0);

    RepositorioPacientes repositorio(antigua);
    EXPECT_EQ(ids(repositorio.Pagina(QStringLiteral("lucia garcia"), 10).filas),
              QVector<int>{2000});
    EXPECT_EQ(ids(repositorio.Pagina(QStringLiteral("munoz"), 10).filas), QVector<int>{2001});
    EXPECT_EQ(ids(repositorio.Pagina(QStringLiteral("ibanez 1001"), 10).filas), QVector<int>{1001});
}
