#include "tramoslms.h"

#include <algorithm>

#include "csv.h"

void EscribeTramos(int medida, int sexo, double inicio, QVector<GrupoLms> grupos,
                   QStringList& filas) {
    std::sort(grupos.begin(), grupos.end(),
              [](const GrupoLms& a, const GrupoLms& b) { return a.medio < b.medio; });
    const auto constante = [&](const AjusteLms& a, double desde, double hasta) {
        filas << QStringLiteral("(0, %1, %2, %3, %4, %5, %6, %7)")
                     .arg(Exacto(a.L), Exacto(a.M), Exacto(a.S))
                     .arg(medida)
                     .arg(sexo)
                     .arg(Exacto(desde), Exacto(hasta));
    };
    constante(grupos.first().ajuste, inicio, grupos.first().medio);
    for (int i = 0; i + 1 < grupos.size(); ++i) {
        const GrupoLms& a = grupos[i];
        const GrupoLms& b = grupos[i + 1];
        const double dx = b.medio - a.medio;
        const double pL = (b.ajuste.L - a.ajuste.L) / dx;
        const double pM = (b.ajuste.M - a.ajuste.M) / dx;
        const double pS = (b.ajuste.S - a.ajuste.S) / dx;
        const QString banda = QStringLiteral("%1, %2, %3, %4")
                                  .arg(medida)
                                  .arg(sexo)
                                  .arg(Exacto(a.medio), Exacto(b.medio));
        filas << QStringLiteral("(0, %1, %2, %3, %4)")
                     .arg(Exacto(a.ajuste.L - pL * a.medio), Exacto(a.ajuste.M - pM * a.medio),
                          Exacto(a.ajuste.S - pS * a.medio), banda);
        filas
            << QStringLiteral("(1, %1, %2, %3, %4)").arg(Exacto(pL), Exacto(pM), Exacto(pS), banda);
    }
    constante(grupos.last().ajuste, grupos.last().medio, -1);
}
