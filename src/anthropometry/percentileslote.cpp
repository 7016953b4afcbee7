#include "anthropometry/percentileslote.h"

#include <QDate>

#include "core/fechas.h"
#include "core/lectorcsv.h"
#include "core/numeros.h"

namespace trofalia::anthropometry {

namespace {

QDate leeFecha(const QString& texto) {
    const QString limpio = texto.trimmed();
    for (const char* formato : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate fecha = QDate::fromString(limpio, QString::fromLatin1(formato));
        if (fecha.isValid()) {
            return fecha;
        }
    }
    return {};
}

const MedidaCatalogo* buscaMedida(const QVector<MedidaCatalogo>& medidas, const QString& texto) {
    bool esNumero = false;
    const int id = texto.trimmed().toInt(&esNumero);
    for (const MedidaCatalogo& m : medidas) {
        if ((esNumero && m.id == id) ||
            (!esNumero && m.nombre.compare(texto.trimmed(), Qt::CaseInsensitive) == 0)) {
            return &m;
        }
    }
    return nullptr;
}

QString numero(double valor, int decimales) {
    return valor == -1 ? QString() : QString::number(valor, 'f', decimales);
}

}  // namespace

ResultadoLote CalculaPercentilesLote(QTextStream& entrada, QTextStream& salida,
                                     const ReferenciasCrecimiento& referencias,
                                     const QVector<MedidaCatalogo>& medidas,
                                     Referencia referencia) {
    ResultadoLote resultado;
    salida << "sexo,fecha_nacimiento,fecha,medida,valor,edad_meses,limite_inferior,"
              "limite_superior,percentil\n";
    const core::DocumentoCsv documento = core::LeeCsv(entrada.readAll());
    for (const core::RegistroCsv& registro : documento.registros) {
        const QStringList& campos = registro.campos;
        if (&registro == &documento.registros.first() &&
            campos.value(0).trimmed().compare(QStringLiteral("sexo"), Qt::CaseInsensitive) == 0) {
            continue;  // cabecera
        }
        const auto error = [&](const QString& texto) {
            resultado.errores << QStringLiteral("Línea %1: %2").arg(registro.linea).arg(texto);
        };
        if (!registro.error.isEmpty()) {
            error(registro.error);
            continue;
        }
        if (campos.size() != 5) {
            error(QStringLiteral("se esperaban 5 campos (sexo,fecha_nacimiento,fecha,medida,"
                                 "valor) y hay %1.")
                      .arg(campos.size()));
            continue;
        }
        const QString sexo = campos[0].trimmed().toUpper();
        int sexoCodigo = 0;
        if (sexo == QLatin1String("M") || sexo == QLatin1String("1") ||
            sexo == QLatin1String("V")) {
            sexoCodigo = 1;
        } else if (sexo == QLatin1String("F") || sexo == QLatin1String("2")) {
            sexoCodigo = 2;
        } else {
            error(QStringLiteral("sexo no válido «%1» (M o F).").arg(campos[0].trimmed()));
            continue;
        }
        const QDate nacimiento = leeFecha(campos[1]);
        const QDate fecha = leeFecha(campos[2]);
        if (!nacimiento.isValid()) {
            error(QStringLiteral("fecha de nacimiento no válida «%1».").arg(campos[1].trimmed()));
            continue;
        }
        if (!fecha.isValid() || fecha < nacimiento) {
            error(QStringLiteral("fecha de la medida no válida «%1».").arg(campos[2].trimmed()));
            continue;
        }
        const MedidaCatalogo* medida = buscaMedida(medidas, campos[3]);
        if (!medida) {
            error(QStringLiteral("medida desconocida «%1».").arg(campos[3].trimmed()));
            continue;
        }
        QString textoValor = campos[4].trimmed();
        textoValor.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double valor = textoValor.toDouble(&ok);
        if (!ok || !(valor > 0)) {
            error(QStringLiteral("valor no válido «%1».").arg(campos[4].trimmed()));
            continue;
        }
        const double meses = core::CalculaEdad(nacimiento, true, fecha);
        const EdadReferencia edad = EdadReferencia::Entre(nacimiento, fecha);
        const auto [inferior, superior] =
            referencias.Limites(medida->id, sexoCodigo, edad, medida->reducidos, referencia);
        QString percentil;
        if (inferior != -1 || superior != -1) {
            const double p = referencias.PercentilDeVisita(medida->id, sexoCodigo, edad, valor,
                                                           medida->reducidos, referencia);
            percentil = p == -1 ? QStringLiteral("N/D") : p >= 1 ? QString::number(p) : QString();
        } else {
            percentil = QStringLiteral("N/D");
        }
        salida << (sexoCodigo == 1 ? "M" : "F") << ',' << nacimiento.toString(Qt::ISODate) << ','
               << fecha.toString(Qt::ISODate) << ',' << medida->id << ','
               << core::NumeroATexto(valor) << ',' << meses << ',' << numero(inferior, 2) << ','
               << numero(superior, 2) << ',' << percentil << '\n';
        ++resultado.filas;
    }
    return resultado;
}

}  // namespace trofalia::anthropometry
