#include "anthropometry/edadosea.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <cmath>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/lectorcsv.h"
#include "core/numeros.h"
#include "core/sqltransaction.h"
#include "core/ubicaciones.h"

namespace trofalia::anthropometry {

namespace {

const QString kLetras = QStringLiteral("ABCDEFGHI");

// Coeficientes de mayor a menor grado.
using Polinomio = std::initializer_list<double>;

const Polinomio kRUSVaron = {2.74517e-16,          -1.02129786506e-12,   1.49960037861401e-9,
                             -1.06612319191642e-6, 0.000342380957090279, -0.0138350610077839,
                             1.88071334432959};
const Polinomio kTW20Varon = {-3.7610281e-19,  1.942920342e-15, -3.776870767e-12, 3.652511334e-9,
                              -1.893898744e-6, 0.0005126859571, -0.04594220882,   2.156482634};
const Polinomio kCARPVaron = {7.7504261e-16,   -2.586572989e-12, 3.398278269e-9, -2.202498881e-6,
                              0.0007152103671, -0.09036079811,   5.626555804};
const Polinomio kRUSMujer = {3.31996e-16,          -1.246857636e-12,     1.855316773448e-9,
                             -1.36360243671645e-6, 0.000488405574981161, -0.0532395226981155,
                             2.89902970332269};
const Polinomio kTW20Mujer = {4.544812398e-16, -1.297032748e-12, 1.464621427e-9, -8.493919993e-7,
                              0.0002697009236, -0.02897241747,   1.927411666};
const Polinomio kCARPMujer = {2.634891417e-19, -4.747432751e-16, -8.780882423e-14, 7.485442505e-10,
                              -6.5114703e-7,   0.0002364417843,  -0.02395210922,   1.947070876};

double evalua(const Polinomio& coeficientes, double x) {
    double y = 0;
    for (double c : coeficientes) {
        y = y * x + c;
    }
    return y;
}

EdadSistemaOseo calculaSistema(SistemaOseo sistema, int primero, int ultimo,
                               const EstadiosOseos& estadios, const TablaPuntuaciones& tabla,
                               bool mujer) {
    EdadSistemaOseo resultado;
    if (tabla.vacia()) {
        resultado.texto = QStringLiteral("Sin tabla de puntuaciones");
        return resultado;
    }
    double suma = 0;
    for (int elemento = primero; elemento <= ultimo; ++elemento) {
        const int estadio = estadios.at(elemento - 1);
        if (estadio < 1 || estadio > kEstadiosOseos) {
            resultado.texto = QStringLiteral("Faltan estadios");
            return resultado;
        }
        const PuntuacionEstadio* puntuacion = tabla.Busca(elemento, estadio, mujer);
        if (!puntuacion) {
            resultado.texto = QStringLiteral("Falta la puntuación de un estadio");
            return resultado;
        }
        suma += sistema == SistemaOseo::RUS    ? puntuacion->rus
                : sistema == SistemaOseo::CARP ? puntuacion->carp
                                               : puntuacion->tw20;
    }
    resultado.puntaje = suma;
    resultado.edad = EdadOseaDePuntaje(sistema, mujer, suma);
    resultado.texto = core::FormatoNumero(*resultado.edad, QStringLiteral("0.0"));
    return resultado;
}

// El campo entero leído como puntuación, con punto decimal; nada si sobra o falta
// algo o es negativa.
std::optional<double> puntuacionLeida(const QString& texto) {
    bool esNumero = false;
    const double valor = texto.trimmed().toDouble(&esNumero);
    if (!esNumero || valor < 0 || !std::isfinite(valor)) {
        return std::nullopt;
    }
    return valor;
}

}  // namespace

QString LetraEstadioOseo(int estadio) {
    return estadio >= 1 && estadio <= kEstadiosOseos ? kLetras.mid(estadio - 1, 1)
                                                     : QStringLiteral("-");
}

std::optional<int> EstadioOseoDeLetra(const QString& letra) {
    const QString limpia = letra.trimmed().toUpper();
    if (limpia.size() != 1) {
        return std::nullopt;
    }
    const qsizetype posicion = kLetras.indexOf(limpia);
    return posicion < 0 ? std::nullopt : std::optional<int>(static_cast<int>(posicion) + 1);
}

double EdadOseaDePuntaje(SistemaOseo sistema, bool mujer, double puntaje) {
    switch (sistema) {
        case SistemaOseo::RUS:
            return evalua(mujer ? kRUSMujer : kRUSVaron, puntaje);
        case SistemaOseo::CARP:
            return evalua(mujer ? kCARPMujer : kCARPVaron, puntaje);
        case SistemaOseo::TW20:
            break;
    }
    return evalua(mujer ? kTW20Mujer : kTW20Varon, puntaje);
}

int TablaPuntuaciones::clave(int elemento, int estadio, bool mujer) {
    return (elemento * 16 + estadio) * 2 + (mujer ? 1 : 0);
}

void TablaPuntuaciones::Anade(int elemento, int estadio, bool mujer,
                              const PuntuacionEstadio& puntuacion) {
    filas_.insert(clave(elemento, estadio, mujer), puntuacion);
}

const PuntuacionEstadio* TablaPuntuaciones::Busca(int elemento, int estadio, bool mujer) const {
    const auto fila = filas_.constFind(clave(elemento, estadio, mujer));
    return fila == filas_.constEnd() ? nullptr : &fila.value();
}

TablaPuntuaciones TablaPuntuaciones::Lee(const QSqlDatabase& db) {
    const core::Instantanea filas = core::AbreConsulta(
        db, QStringLiteral("SELECT idElementoOseo, Nombre, idSexo, Descripcion, Puntaje_RUS, "
                           "Puntaje_CARP, Puntaje_TW20 FROM mOseoEstadio"));
    TablaPuntuaciones tabla;
    for (int i = 0; i < filas.filas(); ++i) {
        const auto estadio =
            EstadioOseoDeLetra(filas.valor(i, QStringLiteral("Nombre")).toString());
        if (!estadio) {
            continue;
        }
        tabla.Anade(filas.valor(i, QStringLiteral("idElementoOseo")).toInt(), *estadio,
                    filas.valor(i, QStringLiteral("idSexo")).toInt() == 2,
                    {filas.valor(i, QStringLiteral("Descripcion")).toString(),
                     filas.valor(i, QStringLiteral("Puntaje_RUS")).toDouble(),
                     filas.valor(i, QStringLiteral("Puntaje_CARP")).toDouble(),
                     filas.valor(i, QStringLiteral("Puntaje_TW20")).toDouble()});
    }
    return tabla;
}

EdadesOseas CalculaEdadesOseas(const EstadiosOseos& estadios, const TablaPuntuaciones& tabla,
                               bool mujer) {
    return {
        calculaSistema(SistemaOseo::RUS, 1, kElementosRUS, estadios, tabla, mujer),
        calculaSistema(SistemaOseo::CARP, kPrimerCarpiano, kElementosOseos, estadios, tabla, mujer),
        calculaSistema(SistemaOseo::TW20, 1, kElementosOseos, estadios, tabla, mujer)};
}

QStringList LeeElementosOseos(const QSqlDatabase& db) {
    const core::Instantanea filas =
        core::AbreConsulta(db, QStringLiteral("SELECT id, Nombre FROM mOseoElemento ORDER BY id"));
    QStringList nombres;
    for (int elemento = 1; elemento <= kElementosOseos; ++elemento) {
        nombres << QStringLiteral("Elemento %1").arg(elemento);
    }
    for (int i = 0; i < filas.filas(); ++i) {
        const int id = filas.valor(i, QStringLiteral("id")).toInt();
        if (id >= 1 && id <= kElementosOseos) {
            nombres[id - 1] = filas.valor(i, QStringLiteral("Nombre")).toString();
        }
    }
    return nombres;
}

int ImportaTablaPuntuaciones(const QSqlDatabase& db, const QString& textoCsv) {
    struct Fila {
        int elemento;
        QString letra;
        int idSexo;
        QString descripcion;
        double rus, carp, tw20;
    };
    const core::DocumentoCsv documento = core::LeeCsv(textoCsv);
    QVector<Fila> filas;
    QSet<QString> vistas;
    bool primero = true;
    for (const core::RegistroCsv& registro : documento.registros) {
        const bool esPrimero = primero;
        primero = false;
        const auto falla = [&registro](const QString& motivo) {
            throw core::ErrorFormulario(
                {QStringLiteral("El fichero no se ha importado: en la línea %1 %2.")
                     .arg(registro.linea)
                     .arg(motivo)});
        };
        if (!registro.error.isEmpty()) {
            QString error = registro.error;
            if (error.endsWith(QLatin1Char('.'))) {
                error.chop(1);
            }
            falla(error);
        }
        const QStringList& campos = registro.campos;
        if (esPrimero && !campos.isEmpty() &&
            campos.first().trimmed().compare(QStringLiteral("elemento"), Qt::CaseInsensitive) ==
                0) {
            continue;  // la cabecera, que es opcional
        }
        if (campos.size() != 7) {
            falla(QStringLiteral("hay %1 campos y deben ser 7 (elemento, estadio, sexo, "
                                 "descripción y las puntuaciones RUS, CARP y TW20)")
                      .arg(campos.size()));
        }
        bool esNumero = false;
        const int elemento = campos.at(0).trimmed().toInt(&esNumero);
        if (!esNumero || elemento < 1 || elemento > kElementosOseos) {
            falla(QStringLiteral("el elemento «%1» no es un número de 1 a %2")
                      .arg(campos.at(0), QString::number(kElementosOseos)));
        }
        const auto estadio = EstadioOseoDeLetra(campos.at(1));
        if (!estadio) {
            falla(
                QStringLiteral("el estadio «%1» no es una letra de la A a la I").arg(campos.at(1)));
        }
        const QString sexo = campos.at(2).trimmed().toUpper();
        const int idSexo = (sexo == QLatin1String("1") || sexo == QLatin1String("M"))   ? 1
                           : (sexo == QLatin1String("2") || sexo == QLatin1String("F")) ? 2
                                                                                        : 0;
        if (idSexo == 0) {
            falla(QStringLiteral("el sexo «%1» no es 1 (M) ni 2 (F)").arg(campos.at(2)));
        }
        const QString nombres[] = {QStringLiteral("RUS"), QStringLiteral("CARP"),
                                   QStringLiteral("TW20")};
        double puntuaciones[3] = {0, 0, 0};
        for (int p = 0; p < 3; ++p) {
            const auto valor = puntuacionLeida(campos.at(4 + p));
            if (!valor) {
                falla(QStringLiteral("la puntuación %1 «%2» no es un número mayor o igual que 0")
                          .arg(nombres[p], campos.at(4 + p)));
            }
            puntuaciones[p] = *valor;
        }
        const QString clave = QStringLiteral("%1-%2-%3").arg(elemento).arg(*estadio).arg(idSexo);
        if (vistas.contains(clave)) {
            falla(QStringLiteral("se repite el estadio %1 del elemento %2 para el sexo %3")
                      .arg(LetraEstadioOseo(*estadio))
                      .arg(elemento)
                      .arg(idSexo));
        }
        vistas.insert(clave);
        filas.push_back({elemento, LetraEstadioOseo(*estadio), idSexo, campos.at(3).trimmed(),
                         puntuaciones[0], puntuaciones[1], puntuaciones[2]});
    }
    if (filas.isEmpty()) {
        throw core::ErrorFormulario(
            {QStringLiteral("El fichero no se ha importado: no tiene ninguna puntuación.")});
    }
    core::SqlTransaction transaccion(db);
    core::Ejecuta(db, QStringLiteral("DELETE FROM mOseoEstadio"));
    for (const Fila& fila : filas) {
        core::Ejecuta(db,
                      QStringLiteral("INSERT INTO mOseoEstadio (idElementoOseo, Nombre, idSexo, "
                                     "Descripcion, Puntaje_RUS, Puntaje_CARP, Puntaje_TW20) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {fila.elemento, fila.letra, fila.idSexo, fila.descripcion, fila.rus,
                       fila.carp, fila.tw20});
    }
    transaccion.commit();
    return static_cast<int>(filas.size());
}

int ImportaTablaPuntuaciones(const QSqlDatabase& db, const QByteArray& fichero) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(fichero);
    if (utf8.hasError()) {
        throw core::ErrorFormulario(
            {QStringLiteral("El fichero no se ha importado: no está en UTF-8. Guárdelo como "
                            "«CSV UTF-8» y vuelva a importarlo.")});
    }
    return ImportaTablaPuntuaciones(db, texto);
}

namespace {

QString PrimerDibujo(const QString& directorioSistema, const QString& nombre) {
    const QDir carpeta(
        QDir(directorioSistema).filePath(QStringLiteral("Recursos/DeSistema/EstudioOseo")));
    for (const char* extension : {".gif", ".png", ".jpg", ".svg"}) {
        const QString ruta = carpeta.filePath(nombre + QLatin1String(extension));
        if (QFileInfo::exists(ruta)) {
            return ruta;
        }
    }
    return {};
}

}  // namespace

QString RutaDibujoElementoOseo(int elemento, const QString& directorioSistema) {
    return PrimerDibujo(directorioSistema,
                        QStringLiteral("ElementoOseo%1").arg(elemento, 2, 10, QLatin1Char('0')));
}

QString RutaDibujoEstadioOseo(int elemento, int estadio, int vista,
                              const QString& directorioSistema) {
    return PrimerDibujo(
        directorioSistema,
        QStringLiteral("%1_%2_%3").arg(elemento).arg(LetraEstadioOseo(estadio)).arg(vista));
}

QString RutaRadiografiaEstudioOseo(int idEstudio) {
    return QDir(core::DirectorioDatosUsuario())
        .filePath(
            QStringLiteral("Recursos/DeUsuario/EstudioOseo/EstudioOseo_%1.jpg").arg(idEstudio));
}

}  // namespace trofalia::anthropometry
