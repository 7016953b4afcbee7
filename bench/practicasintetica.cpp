#include "practicasintetica.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "core/basededatos.h"
#include "core/sqltransaction.h"
#include "core/textobusqueda.h"

namespace trofalia::bench {

int Azar::Entre(int minimo, int maximo) {
    const auto amplitud = static_cast<std::uint32_t>(maximo - minimo) + 1U;
    return minimo + static_cast<int>(generador_() % amplitud);
}

namespace {

// Los apellidos más frecuentes en España, de más a menos.
const QStringList kApellidos = {
    QStringLiteral("García"),    QStringLiteral("Rodríguez"),  QStringLiteral("González"),
    QStringLiteral("Fernández"), QStringLiteral("López"),      QStringLiteral("Martínez"),
    QStringLiteral("Sánchez"),   QStringLiteral("Pérez"),      QStringLiteral("Gómez"),
    QStringLiteral("Martín"),    QStringLiteral("Jiménez"),    QStringLiteral("Ruiz"),
    QStringLiteral("Hernández"), QStringLiteral("Díaz"),       QStringLiteral("Moreno"),
    QStringLiteral("Muñoz"),     QStringLiteral("Álvarez"),    QStringLiteral("Romero"),
    QStringLiteral("Alonso"),    QStringLiteral("Gutiérrez"),  QStringLiteral("Navarro"),
    QStringLiteral("Torres"),    QStringLiteral("Domínguez"),  QStringLiteral("Vázquez"),
    QStringLiteral("Ramos"),     QStringLiteral("Gil"),        QStringLiteral("Ramírez"),
    QStringLiteral("Serrano"),   QStringLiteral("Blanco"),     QStringLiteral("Suárez"),
    QStringLiteral("Molina"),    QStringLiteral("Morales"),    QStringLiteral("Ortega"),
    QStringLiteral("Delgado"),   QStringLiteral("Castro"),     QStringLiteral("Ortiz"),
    QStringLiteral("Rubio"),     QStringLiteral("Marín"),      QStringLiteral("Sanz"),
    QStringLiteral("Núñez"),     QStringLiteral("Iglesias"),   QStringLiteral("Medina"),
    QStringLiteral("Garrido"),   QStringLiteral("Cortés"),     QStringLiteral("Castillo"),
    QStringLiteral("Santos"),    QStringLiteral("Lozano"),     QStringLiteral("Guerrero"),
    QStringLiteral("Cano"),      QStringLiteral("Prieto"),     QStringLiteral("Méndez"),
    QStringLiteral("Cruz"),      QStringLiteral("Calvo"),      QStringLiteral("Gallego"),
    QStringLiteral("Vidal"),     QStringLiteral("León"),       QStringLiteral("Márquez"),
    QStringLiteral("Herrera"),   QStringLiteral("Peña"),       QStringLiteral("Flores"),
    QStringLiteral("Cabrera"),   QStringLiteral("Campos"),     QStringLiteral("Vega"),
    QStringLiteral("Fuentes"),   QStringLiteral("Carrasco"),   QStringLiteral("Díez"),
    QStringLiteral("Caballero"), QStringLiteral("Reyes"),      QStringLiteral("Nieto"),
    QStringLiteral("Aguilar"),   QStringLiteral("Pascual"),    QStringLiteral("Santana"),
    QStringLiteral("Herrero"),   QStringLiteral("Lorenzo"),    QStringLiteral("Montero"),
    QStringLiteral("Hidalgo"),   QStringLiteral("Giménez"),    QStringLiteral("Ibáñez"),
    QStringLiteral("Ferrer"),    QStringLiteral("Durán"),      QStringLiteral("Santiago"),
    QStringLiteral("Benítez"),   QStringLiteral("Vargas"),     QStringLiteral("Mora"),
    QStringLiteral("Vicente"),   QStringLiteral("Arias"),      QStringLiteral("Carmona"),
    QStringLiteral("Crespo"),    QStringLiteral("Román"),      QStringLiteral("Pastor"),
    QStringLiteral("Soto"),      QStringLiteral("Sáez"),       QStringLiteral("Velasco"),
    QStringLiteral("Moya"),      QStringLiteral("Soler"),      QStringLiteral("Parra"),
    QStringLiteral("Esteban"),   QStringLiteral("Bravo"),      QStringLiteral("Gallardo"),
    QStringLiteral("Rojas"),     QStringLiteral("O'Donnell"),  QStringLiteral("Güell"),
    QStringLiteral("Barceló"),   QStringLiteral("Echevarría"), QStringLiteral("Zubiría"),
};

const QStringList kNombresMujer = {
    QStringLiteral("María"),         QStringLiteral("Carmen"),   QStringLiteral("Ana"),
    QStringLiteral("Isabel"),        QStringLiteral("Laura"),    QStringLiteral("María José"),
    QStringLiteral("Lucía"),         QStringLiteral("Cristina"), QStringLiteral("Marta"),
    QStringLiteral("María Ángeles"), QStringLiteral("Elena"),    QStringLiteral("Pilar"),
    QStringLiteral("Paula"),         QStringLiteral("Raquel"),   QStringLiteral("Sofía"),
    QStringLiteral("Begoña"),        QStringLiteral("Inés"),     QStringLiteral("Nerea"),
    QStringLiteral("Mónica"),        QStringLiteral("Rocío"),    QStringLiteral("Ainhoa"),
    QStringLiteral("Núria"),         QStringLiteral("Mercè"),    QStringLiteral("Itziar"),
    QStringLiteral("Concepción"),    QStringLiteral("Ángela"),   QStringLiteral("Verónica"),
    QStringLiteral("Beatriz"),       QStringLiteral("Noelia"),   QStringLiteral("Aránzazu"),
};

const QStringList kNombresVaron = {
    QStringLiteral("Antonio"),      QStringLiteral("José"),    QStringLiteral("Manuel"),
    QStringLiteral("Francisco"),    QStringLiteral("David"),   QStringLiteral("Juan"),
    QStringLiteral("José Antonio"), QStringLiteral("Javier"),  QStringLiteral("Daniel"),
    QStringLiteral("José Luis"),    QStringLiteral("Carlos"),  QStringLiteral("Jesús"),
    QStringLiteral("Alejandro"),    QStringLiteral("Miguel"),  QStringLiteral("Rafael"),
    QStringLiteral("Ángel"),        QStringLiteral("Íñigo"),   QStringLiteral("Álvaro"),
    QStringLiteral("Sergio"),       QStringLiteral("Pablo"),   QStringLiteral("Adrián"),
    QStringLiteral("Martín"),       QStringLiteral("Hugo"),    QStringLiteral("Óscar"),
    QStringLiteral("Rubén"),        QStringLiteral("Joaquín"), QStringLiteral("Andrés"),
    QStringLiteral("Tomás"),        QStringLiteral("Jordi"),   QStringLiteral("Aitor"),
};

const QDate kPrimeraAlta(2008, 1, 1);

// Prepara una sentencia para ejecutarla muchas veces con valores nuevos.
QSqlQuery prepara(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery consulta(db);
    if (!consulta.prepare(sql)) {
        throw core::ErrorBaseDeDatos(sql, consulta.lastError().text());
    }
    return consulta;
}

void ejecuta(QSqlQuery& consulta, const QVariantList& valores) {
    for (int i = 0; i < valores.size(); ++i) {
        consulta.bindValue(i, valores.at(i));
    }
    if (!consulta.exec()) {
        throw core::ErrorBaseDeDatos(consulta.lastQuery(), consulta.lastError().text());
    }
}

// Talla (cm) y peso (kg) plausibles para la edad y el sexo, con una décima.
std::pair<double, double> tallaYPeso(Azar& azar, double edad, bool mujer) {
    double talla = 0;
    if (edad < 2) {
        talla = 50 + edad * 18;
    } else if (edad < 16) {
        talla = 86 + (edad - 2) * 6;
    } else {
        talla = mujer ? 162 : 175;
    }
    talla += azar.Entre(-60, 60) / 10.0;
    const double imc = (edad < 16 ? 15.0 : 19.0) + azar.Entre(0, 140) / 10.0;
    const double metros = talla / 100;
    return {talla, std::round(imc * metros * metros * 10) / 10};
}

constexpr int kDiasEstudio = 35;
constexpr int kTomasDia = 6;
constexpr int kElementosToma = 8;
constexpr int kIngredientesReceta = 6;

QVariant leeClave(QSqlQuery& consulta) {
    if (!consulta.next()) {
        throw core::ErrorBaseDeDatos(consulta.lastQuery(), consulta.lastError().text());
    }
    const QVariant clave = consulta.value(0);
    consulta.finish();
    return clave;
}

// Recetas de seis alimentos de la tabla; la última lleva dentro la primera
// en lugar de su primer ingrediente. Devuelve sus ids.
QVector<int> generaRecetas(const QSqlDatabase& db, Azar& azar, const QVector<int>& alimentos,
                           int cuantas) {
    QSqlQuery receta = prepara(
        db, QStringLiteral("INSERT INTO mRecetas (Nombre, Descripcion, EsHija) VALUES (?, ?, 0) "
                           "RETURNING id"));
    QSqlQuery elemento = prepara(db, QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, "
                                                    "\"Codigo Elemento\", \"Tipo Elemento\", "
                                                    "Cantidad) VALUES (?, ?, ?, ?)"));
    QVector<int> ids;
    for (int n = 0; n < cuantas; ++n) {
        ejecuta(receta, {QStringLiteral("Receta %1").arg(n + 1), QString()});
        const int id = leeClave(receta).toInt();
        for (int i = 0; i < kIngredientesReceta; ++i) {
            const int cantidad = azar.Entre(5, 250);
            if (n == cuantas - 1 && n > 0 && i == 0) {
                ejecuta(elemento, {id, ids.first(), QStringLiteral("R"), cantidad});
            } else {
                const int alimento = alimentos.at(azar.Entre(0, int(alimentos.size()) - 1));
                ejecuta(elemento, {id, alimento, QStringLiteral("A"), cantidad});
            }
        }
        ids.push_back(id);
    }
    return ids;
}

void generaEstudios(const QSqlDatabase& db, Azar& azar, const OpcionesPractica& opciones,
                    ResumenPractica& resumen) {
    QVector<int> alimentos;
    QSqlQuery lectura = core::Ejecuta(db, QStringLiteral("SELECT id FROM mAlimentos ORDER BY id"));
    while (lectura.next()) {
        alimentos.push_back(lectura.value(0).toInt());
    }
    const QVariant paciente =
        core::ValorEscalar(db, QStringLiteral("SELECT MIN(id) FROM tPaciente"));
    if (alimentos.isEmpty() || paciente.isNull()) {
        throw core::ErrorBaseDeDatos(QString(),
                                     QStringLiteral("Sin alimentos o sin pacientes no se pueden "
                                                    "generar estudios."));
    }
    const QVector<int> recetas = generaRecetas(db, azar, alimentos, std::max(1, opciones.recetas));
    resumen.recetas = static_cast<int>(recetas.size());

    QSqlQuery estudio = prepara(
        db, QStringLiteral("INSERT INTO tEncuesta (idPaciente, Nombre, Fecha, Tipo, Visible) "
                           "VALUES (?, ?, ?, 'E', TRUE) RETURNING id"));
    QSqlQuery dia = prepara(
        db, QStringLiteral("INSERT INTO tDieta (idEncuesta, Dia, Nombre, Ingestas) VALUES (?, ?, "
                           "?, ?) RETURNING Id"));
    QSqlQuery toma = prepara(
        db,
        QStringLiteral("INSERT INTO tMenu (idEncuesta, idDieta, idIngesta, Nombre, "
                       "Confirmacion, Definida) VALUES (?, ?, ?, ?, FALSE, TRUE) RETURNING id"));
    QSqlQuery elemento = prepara(
        db, QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", "
                           "Cantidad, Orden) VALUES (?, ?, ?, ?, ?)"));
    for (int e = 0; e < opciones.estudios; ++e) {
        ejecuta(estudio, {paciente, QStringLiteral("Estudio %1").arg(e + 1), opciones.hoy});
        const int idEncuesta = leeClave(estudio).toInt();
        ++resumen.estudios;
        for (int d = 1; d <= kDiasEstudio; ++d) {
            ejecuta(dia, {idEncuesta, d, QStringLiteral("Día %1").arg(d), kTomasDia});
            const int idDieta = leeClave(dia).toInt();
            ++resumen.dias;
            for (int t = 1; t <= kTomasDia; ++t) {
                ejecuta(toma, {idEncuesta, idDieta, t, QStringLiteral("Toma %1").arg(t)});
                const int idMenu = leeClave(toma).toInt();
                ++resumen.tomas;
                // Una cuarta parte son recetas: dos posiciones al azar de las ocho.
                const int primera = azar.Entre(0, kElementosToma - 1);
                const int segunda = (primera + azar.Entre(1, kElementosToma - 1)) % kElementosToma;
                for (int i = 0; i < kElementosToma; ++i) {
                    const bool esReceta = i == primera || i == segunda;
                    const QVector<int>& lista = esReceta ? recetas : alimentos;
                    const int id = lista.at(azar.Entre(0, int(lista.size()) - 1));
                    ejecuta(elemento,
                            {idMenu, id, esReceta ? QStringLiteral("R") : QStringLiteral("A"),
                             azar.Entre(10, 300), i + 1});
                    ++resumen.elementos;
                    resumen.elementosReceta += esReceta ? 1 : 0;
                }
            }
        }
    }
}

}  // namespace

ResumenPractica GeneraPracticaSintetica(const QSqlDatabase& db, const OpcionesPractica& opciones) {
    Azar azar(opciones.semilla);
    ResumenPractica resumen;
    core::SqlTransaction transaccion(db);
    QSqlQuery paciente = prepara(
        db, QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, ClaveBusqueda, Sexo, "
                           "FechaNacimiento, FechaAlta, EstadoCivil, Email, Visible) VALUES (?, ?, "
                           "?, ?, ?, ?, ?, ?, ?) RETURNING id"));
    QSqlQuery visita = prepara(
        db, QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, idEstado, idActividadFisica, "
                           "Resumen, Detallada, Visible) VALUES (?, ?, 1, ?, ?, FALSE, TRUE) "
                           "RETURNING id"));
    QSqlQuery medida =
        prepara(db, QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                   "idDatoAntropometrico, Valor) VALUES (?, ?, ?)"));
    constexpr int kPeso = 1;
    constexpr int kTalla = 2;
    const int diasDeAltas = static_cast<int>(kPrimeraAlta.daysTo(opciones.hoy));

    for (int n = 0; n < opciones.pacientes; ++n) {
        const bool mujer = azar.Entre(0, 1) == 0;
        const QStringList& nombres = mujer ? kNombresMujer : kNombresVaron;
        // Cada tirada en su sentencia: el orden de evaluación de los operandos
        // de + no está fijado y cambiaría la práctica de un compilador a otro.
        const QString& primero =
            kApellidos.at(azar.IndiceFrecuente(static_cast<int>(kApellidos.size())));
        const QString& segundo =
            kApellidos.at(azar.IndiceFrecuente(static_cast<int>(kApellidos.size())));
        const QString apellidos = primero + QLatin1Char(' ') + segundo;
        const QString nombre = nombres.at(azar.Entre(0, static_cast<int>(nombres.size()) - 1));
        const QDate alta = kPrimeraAlta.addDays(azar.Entre(0, diasDeAltas));
        const QDate nacimiento = alta.addDays(-azar.Entre(30, 90 * 365));
        const bool visible = !azar.PorMil(opciones.bajasPorMil);
        const QString correo =
            azar.PorMil(600) ? QStringLiteral("paciente%1@correo.invalid").arg(n + 1) : QString();
        ejecuta(paciente, {apellidos, nombre, core::ClaveDeBusqueda({apellidos, nombre}),
                           mujer ? QStringLiteral("F") : QStringLiteral("M"), nacimiento, alta,
                           azar.Entre(1, 6), correo, visible});
        if (!paciente.next()) {
            throw core::ErrorBaseDeDatos(paciente.lastQuery(), paciente.lastError().text());
        }
        const int idPaciente = paciente.value(0).toInt();
        paciente.finish();
        ++resumen.pacientes;
        resumen.bajas += visible ? 0 : 1;

        const int visitas = azar.Entre(1, std::max(1, opciones.visitasMaximas));
        QDate fecha = alta;
        for (int v = 0; v < visitas && fecha <= opciones.hoy; ++v) {
            const double edad = nacimiento.daysTo(fecha) / 365.25;
            const auto [talla, peso] = tallaYPeso(azar, edad, mujer);
            ejecuta(visita,
                    {idPaciente, fecha, azar.Entre(1, 5),
                     v == 0 ? QStringLiteral("Primera visita") : QStringLiteral("Control")});
            if (!visita.next()) {
                throw core::ErrorBaseDeDatos(visita.lastQuery(), visita.lastError().text());
            }
            const int idVisita = visita.value(0).toInt();
            visita.finish();
            ejecuta(medida, {idVisita, kPeso, peso});
            ejecuta(medida, {idVisita, kTalla, talla});
            ++resumen.visitas;
            resumen.medidas += 2;
            fecha = fecha.addDays(azar.Entre(14, 120));
        }
    }
    if (opciones.estudios > 0) {
        generaEstudios(db, azar, opciones, resumen);
    }
    transaccion.commit();
    return resumen;
}

}  // namespace trofalia::bench
