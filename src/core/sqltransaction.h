#pragma once
// Transacción RAII sobre una conexión: todo lo escrito entre su creación y
// commit() queda, o nada. Si se destruye sin commit() (por una excepción o un
// retorno anticipado) deshace lo escrito.
//
// Las transacciones se pueden anidar: la exterior usa BEGIN/COMMIT y las
// interiores puntos de guardado, de modo que una operación que ya es atómica
// (CopiaMenu, por ejemplo) puede formar parte de otra mayor.
// Los fallos al abrir o confirmar lanzan ErrorBaseDeDatos.

#include <QSqlDatabase>
#include <QString>

namespace trofalia::core {

class SqlTransaction {
public:
    explicit SqlTransaction(const QSqlDatabase& db);
    ~SqlTransaction();

    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit();
    void rollback();

private:
    QSqlDatabase db_;
    int nivel_ = 0;  // 0: transacción exterior; >0: punto de guardado
    bool abierta_ = false;
};

}  // namespace trofalia::core
