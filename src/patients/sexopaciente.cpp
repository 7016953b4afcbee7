#include "patients/sexopaciente.h"

namespace trofalia::patients {

namespace {

struct Sexo {
    int id;
    const char* codigo;
};

constexpr Sexo kSexos[] = {{1, "M"}, {2, "F"}};

}  // namespace

std::optional<QString> CodigoDeSexo(int idSexo) {
    for (const Sexo& s : kSexos) {
        if (s.id == idSexo) {
            return QString::fromLatin1(s.codigo);
        }
    }
    return std::nullopt;
}

std::optional<int> IdDeSexo(const QString& codigo) {
    for (const Sexo& s : kSexos) {
        if (codigo.trimmed().compare(QLatin1String(s.codigo), Qt::CaseInsensitive) == 0) {
            return s.id;
        }
    }
    return std::nullopt;
}

}  // namespace trofalia::patients
