#pragma once

// Where the package job stopped; the front ends word its failure and the window its button
// after it.
enum class TEtapaDoPacote {
    Download,
    Pasta,  // the installation folder could not be created
    Instalacao,
};
