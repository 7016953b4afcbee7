#include "ui/patients/fotopaciente.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include "core/ubicaciones.h"

namespace trofalia::ui {

namespace {

// El motivo, siempre en castellano: el de Qt (errorString) sale en inglés
// donde no está instalada su traducción.
QString motivoDeLectura(QImageReader::ImageReaderError error) {
    switch (error) {
        case QImageReader::FileNotFoundError:
            return QStringLiteral("No se encuentra el archivo.");
        case QImageReader::DeviceError:
            return QStringLiteral("No se puede leer el archivo.");
        case QImageReader::UnsupportedFormatError:
            return QStringLiteral("El archivo no es una imagen de un formato conocido.");
        case QImageReader::InvalidDataError:
            return QStringLiteral("La imagen está dañada o incompleta.");
        case QImageReader::UnknownError:
            break;
    }
    return QStringLiteral("La imagen no se puede leer.");
}

}  // namespace

QString RutaFotoPaciente(int idPaciente) {
    return QDir(core::DirectorioFotos())
        .filePath(QStringLiteral("Paciente_%1.jpg").arg(idPaciente));
}

QString GuardaFotoPaciente(int idPaciente, const QString& rutaOrigen) {
    QImageReader lector(rutaOrigen);
    lector.setAutoTransform(true);
    QImage imagen = lector.read();
    if (imagen.isNull()) {
        return QStringLiteral("No se pudo establecer la foto del paciente.") + QLatin1Char('\n') +
               motivoDeLectura(lector.error());
    }
    // Una foto de carné no necesita más: se limita el tamaño guardado.
    if (imagen.width() > 1200 || imagen.height() > 1200) {
        imagen = imagen.scaled(1200, 1200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QDir().mkpath(core::DirectorioFotos());
    QSaveFile destino(RutaFotoPaciente(idPaciente));
    if (!destino.open(QIODevice::WriteOnly) ||
        !imagen.convertToFormat(QImage::Format_RGB32).save(&destino, "JPG", 90) ||
        !destino.commit()) {
        return QStringLiteral("No se pudo establecer la foto del paciente.");
    }
    return {};
}

QString FiltroImagenes() {
    QStringList patrones;
    for (const QByteArray& formato : QImageReader::supportedImageFormats()) {
        patrones << QStringLiteral("*.") + QString::fromLatin1(formato);
    }
    return QStringLiteral("Imágenes (%1)").arg(patrones.join(QLatin1Char(' ')));
}

}  // namespace trofalia::ui
