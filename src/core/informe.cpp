#include "core/informe.h"

#include "core/basededatos.h"
#include "core/sqltransaction.h"

namespace trofalia::core {

DatosEspecialista LeeDatosEspecialista(const QSqlDatabase& db) {
    const Instantanea filas =
        AbreConsulta(db, QStringLiteral("SELECT id, Valor FROM sDatosEspecialista"));
    DatosEspecialista datos;
    for (int i = 0; i < filas.filas(); ++i) {
        const QString valor = filas.valor(i, 1).toString();
        switch (filas.valor(i, 0).toInt()) {
            case 1:
                datos.nombre = valor;
                break;
            case 2:
                datos.empresa = valor;
                break;
            case 3:
                datos.telefono = valor;
                break;
            case 4:
                datos.correo = valor;
                break;
            default:
                break;
        }
    }
    return datos;
}

void GrabaDatosEspecialista(const QSqlDatabase& db, const DatosEspecialista& datos) {
    SqlTransaction transaccion(db);
    const QString valores[] = {datos.nombre, datos.empresa, datos.telefono, datos.correo};
    for (int id = 1; id <= 4; ++id) {
        // La fila puede faltar en una base antigua: se crea.
        Ejecuta(db, QStringLiteral("DELETE FROM sDatosEspecialista WHERE id = ?"), {id});
        Ejecuta(db, QStringLiteral("INSERT INTO sDatosEspecialista (id, Valor) VALUES (?, ?)"),
                {id, valores[id - 1].trimmed()});
    }
    transaccion.commit();
}

QString NombreArchivoInforme(const QString& informe, const QString& paciente, const QDate& fecha) {
    static const QString prohibidos = QStringLiteral("\\/:*?\"<>|");
    const auto limpia = [](const QString& texto) {
        QString limpio;
        for (const QChar c : texto) {
            if (!prohibidos.contains(c) && c.category() != QChar::Other_Control) {
                limpio += c;
            }
        }
        return limpio.simplified();
    };
    QStringList partes;
    for (const QString& parte :
         {limpia(informe), limpia(paciente), fecha.toString(QStringLiteral("yyyy-MM-dd"))}) {
        if (!parte.isEmpty()) {
            partes << parte;
        }
    }
    return partes.join(QStringLiteral(" - ")) + QStringLiteral(".pdf");
}

}  // namespace trofalia::core
