#pragma once
// Plegado de textos para las búsquedas, como escribe un usuario español:
// "garcia" encuentra "García", "MUNOZ" encuentra "Muñoz". Lo usan la lista de
// pacientes y las búsquedas por nombre de alimento.
//
// La base de datos no sabe quitar tildes (SQLite no puede y PostgreSQL solo
// con una extensión), así que cada registro que se busca guarda su clave ya
// plegada y el texto tecleado se pliega igual antes de compararlo con LIKE.
// Son funciones puras: no tocan la base y no lanzan excepciones.

#include <QString>
#include <QStringList>

namespace trofalia::core {

// Minúsculas, sin tildes ni otros diacríticos (á→a, ü→u, ñ→n, ç→c, también
// en mayúsculas), las ligaduras y letras con trazo a su forma simple (ß→ss,
// æ→ae, œ→oe, ø→o, ł→l), el apóstrofo tipográfico como ' y los blancos
// (espacios, tabuladores, saltos) reducidos a un espacio, sin blancos en los
// extremos.
QString PliegaTexto(const QString& texto);

// Las palabras plegadas de lo que el usuario teclea en un filtro, separadas
// por blancos o comas (se puede teclear lo que muestra la lista: "Pérez,
// Lucía"); vacía si no hay ninguna.
QStringList PalabrasDeBusqueda(const QString& filtro);

// Clave que se guarda con un registro buscable por varios textos (apellidos y
// nombre, por ejemplo): cada texto plegado, separados por un espacio. Como las
// palabras buscadas no tienen espacios, ninguna puede casar a caballo entre
// dos textos.
QString ClaveDeBusqueda(const QStringList& textos);

// Carácter de escape de los patrones de PatronContiene: la sentencia lleva
// "LIKE ? ESCAPE '\'".
inline constexpr char kEscapeLike = '\\';

// Patrón LIKE que casa con cualquier texto que contenga `palabra` tal cual:
// %, _ y el carácter de escape de la palabra no son comodines.
QString PatronContiene(const QString& palabra);

}  // namespace trofalia::core
