#include "core/arranque.h"

#include <QDir>
#include <QFileInfo>

#include "core/basededatos.h"
#include "core/configuracion.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/ubicaciones.h"

namespace trofalia::core {

bool VerificaSeparadorDecimal(const QSqlDatabase& db) {
    const QVariant guardado = ValorEscalar(
        db, QStringLiteral("SELECT Valor FROM mConfiguracion WHERE NombreParametro = ?"),
        {QStringLiteral("ValorDeControl")});
    const double valor = ValorAlInicio(guardado.toString());
    return ValorAlInicio(NumeroATexto(valor)) > 0.0;
}

QString VerificaDirectorios(const QString& directorioSistema, const QString& directorioUsuario) {
    CreaDirectoriosDeUsuario(directorioUsuario);
    return PrimerDirectorioQueFalta(directorioSistema, directorioUsuario);
}

namespace {

ResultadoArranque conProblema(ResultadoArranque resultado, const QString& mensaje,
                              const QString& detalle) {
    RegistraLinea(QStringLiteral("arranque"), mensaje + QLatin1Char(' ') + detalle);
    resultado.problema = ProblemaArranque{mensaje, detalle, Gravedad::Error};
    return resultado;
}

}  // namespace

ResultadoArranque Inicio(const OpcionesArranque& opciones, const PasosArranque& pasos) {
    ResultadoArranque resultado;
    const QString conexion = QString::fromLatin1(kNombreConexionGlobal);
    const bool sqliteElegida = opciones.baseDeDatos || opciones.variableEntorno;
    const std::optional<QString> servidor =
        UbicaServidor(opciones.servidor, opciones.variableServidor,
                      sqliteElegida ? std::nullopt : opciones.servidorGuardado);

    QSqlDatabase db;
    if (servidor) {
        try {
            db = AbrePostgreSQL(*servidor, conexion, opciones.contrasenaServidor);
            resultado.descripcionBase = DescripcionBase(db);
        } catch (const ErrorBaseDeDatos& error) {
            return conProblema(resultado, kMensajeServidor, error.detalle());
        }
    } else {
        resultado.rutaBaseDeDatos =
            UbicaBaseDeDatos({opciones.directorioPrograma, opciones.directorioUsuario,
                              opciones.baseDeDatos, opciones.variableEntorno});
        resultado.descripcionBase = resultado.rutaBaseDeDatos;
        QDir().mkpath(QFileInfo(resultado.rutaBaseDeDatos).absolutePath());
        try {
            db = AbreSQLite(resultado.rutaBaseDeDatos, conexion);
        } catch (const ErrorBaseDeDatos& error) {
            return conProblema(resultado, kMensajeErrorConexion,
                               QStringLiteral("No se pudo abrir la base de datos «%1»: %2")
                                   .arg(resultado.rutaBaseDeDatos, error.detalle()));
        }
    }

    try {
        if (servidor && BaseVacia(db) &&
            !(opciones.confirmaCreacion &&
              opciones.confirmaCreacion(kPreguntaCrearEnServidor.arg(resultado.descripcionBase)))) {
            db = QSqlDatabase();
            CierraConexion(conexion);
            return conProblema(resultado, kMensajeServidorVacio, resultado.descripcionBase);
        }
        resultado.preparacion = PreparaBaseDeDatos(db);
    } catch (const ErrorEsquema& error) {
        db = QSqlDatabase();
        CierraConexion(conexion);
        return conProblema(resultado, error.mensaje(), QString());
    } catch (const ErrorBaseDeDatos& error) {
        RegistraError(QStringLiteral("preparar la base de datos"), error);
        db = QSqlDatabase();
        CierraConexion(conexion);
        return conProblema(resultado,
                           QStringLiteral("No se pudo preparar la base de datos «%1».")
                               .arg(resultado.descripcionBase),
                           error.detalle());
    }

    if (pasos.preparaDerivados) {
        resultado.derivadosPreparados = pasos.preparaDerivados(db, opciones.directorioUsuario);
    }

    resultado.usarPorcionComestible = UsarPorcionComestible();

    const QString falta =
        VerificaDirectorios(opciones.directorioSistema, opciones.directorioUsuario);
    if (!falta.isEmpty()) {
        db = QSqlDatabase();
        CierraConexion(conexion);
        return conProblema(resultado, kMensajeDirectorios,
                           QStringLiteral("Falta la carpeta «%1».").arg(falta));
    }

    try {
        if (!VerificaSeparadorDecimal(db)) {
            db = QSqlDatabase();
            CierraConexion(conexion);
            return conProblema(resultado, kMensajeSeparador,
                               QStringLiteral("El valor de control de mConfiguracion no es "
                                              "un número positivo."));
        }
        if (pasos.cargaDatosGlobales) {
            pasos.cargaDatosGlobales(db);
        }
    } catch (const ErrorBaseDeDatos& error) {
        RegistraError(QStringLiteral("cargar datos globales"), error);
        db = QSqlDatabase();
        CierraConexion(conexion);
        return conProblema(resultado,
                           QStringLiteral("No se pudieron leer los datos de referencia de «%1».")
                               .arg(resultado.descripcionBase),
                           error.detalle());
    }
    return resultado;
}

}  // namespace trofalia::core
