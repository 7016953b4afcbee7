#pragma once
// Catálogo de complementos (mEnteralesAlimentos y
// mEnteralesComponentesAlimentos) sacado de la tabla de alimentos generada:
// los productos de nutrición de SR28 que se toman por boca o por sonda
// (suplementos nutricionales, fórmulas completas, sustitutivos de comida y
// proteínas en polvo), reconocidos por su descripción en SR28. Los
// edulcorantes, la fructosa y las barritas no son complementos.
//
// El id de cada complemento es el id del alimento en la semilla de alimentos
// y su nombre, el del alimento; sus componentes son las filas de
// mAlimentosComponentes de ese alimento copiadas tal cual (por 100 g), de modo
// que los valores coinciden con los de la tabla por construcción.
//
// `sqlAlimentos` es el texto de alimentos.sql y `procedenciaSr28`, el de
// verificacion/alimentos_sr28.csv (id;ndb;grupo_sr28;descripcion_sr28;nombre).
// Lanza ErrorGenerador si no hay ningún complemento, si uno no está en la
// tabla o si le falta la energía, los hidratos, las proteínas o las grasas.

#include <QString>

QString GeneraComplementos(const QString& sqlAlimentos, const QString& procedenciaSr28);
