#pragma once

#include "install/TPedidoDoPacote.h"

// What would make the package fail only after its download: a folder that cannot be written,
// too little room for the package, the program to replace held open. Throws with the text the
// user reads. The installation still handles each of these on its own at the end.
void ConferirAntesDeBaixar(const TPedidoDoPacote& pedido);
