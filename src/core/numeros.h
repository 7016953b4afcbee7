#pragma once
// Números tal como el programa los muestra y los lee, siempre con el punto
// como separador decimal e independientemente de la configuración regional.
//
// - FormatoNumero aplica los patrones de formato de la interfaz ("0", "0.0",
//   "0.00;-0.00; ", "0; ; ", "0.0;;0"...): secciones positiva;negativa;cero.
//   Los decimales se redondean a la mitad alejándose de cero sobre la
//   representación decimal del valor (15 cifras), como se espera al leer
//   una cifra impresa: 0.125 con "0.00" da "0.13". Lo que no es un número
//   finito (NaN, infinito) da el texto vacío.
// - RedondeaPar redondea a entero con las mitades al par (2.5 -> 2, 3.5 -> 4).
// - ParteEntera es el mayor entero no mayor que el valor.
// - ValorAlInicio lee el número con que empieza un texto guardado (punto
//   decimal); vacío o no numérico da 0.
// - NumeroTecleado lee el número con que empieza lo que el usuario escribe,
//   con punto o con coma decimal ("70,5" y "70.5" son 70.5); nada si el texto
//   no empieza por un número. Todo número tecleado en la interfaz pasa por
//   aquí.

#include <QString>
#include <optional>

namespace trofalia::core {

QString FormatoNumero(double valor, const QString& patron);
double RedondeaPar(double valor);
double ParteEntera(double valor);
double ValorAlInicio(const QString& texto);
std::optional<double> NumeroTecleado(const QString& texto);

// Texto de un double con el punto decimal y sin ceros sobrantes, para
// guardar valores como texto (mConfiguracion.Valor, exportaciones).
QString NumeroATexto(double valor);

}  // namespace trofalia::core
