#pragma once
// El calendario de un estudio (grdEncuesta): el modelo de cinco semanas de
// lunes a domingo sobre surveys::Calendario y el delegado que dibuja cada
// celda con el número de ingestas del día, una barrita por ingesta (de color
// si el día la tiene), las letras del día ("G", "I", "cE") y el día elegido en
// rojo y subrayado. El modelo es una copia: la ventana lo refresca cuando el
// presentador vuelve a leer el estudio.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "surveys/estudios.h"

namespace trofalia::ui {

class ModeloCalendarioEncuesta : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kRolDia = Qt::UserRole;         // 1..35
    static constexpr int kRolTomas = Qt::UserRole + 1;   // QVariantList de 7 bool
    static constexpr int kRolLetras = Qt::UserRole + 2;  // QStringList
    static constexpr int kRolActual = Qt::UserRole + 3;  // el día elegido

    using QAbstractTableModel::QAbstractTableModel;

    void Refresca(const surveys::Calendario& calendario, surveys::TipoEstudio tipo, int diaActual);
    // Los nombres de las ingestas 1..7, para la ayuda de cada celda.
    void FijaNombresIngestas(const QStringList& nombres) { nombresIngestas_ = nombres; }
    QModelIndex IndiceDelDia(int dia) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    surveys::Calendario calendario_;
    surveys::TipoEstudio tipo_ = surveys::TipoEstudio::Recordatorio24h;
    int diaActual_ = 0;
    QStringList nombresIngestas_;
};

class DelegadoCalendarioEncuesta : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Color de la barrita de la ingesta `codigo` (1..7); `viva` para el día
    // elegido.
    static QColor ColorIngesta(int codigo, bool viva);

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
};

}  // namespace trofalia::ui
