#include "platform/VersaoAtual.h"

// Elsewhere than Windows the build stamps its project version in.
std::string ObterVersaoAtual() {
    return KORVANE_VERSAO;
}
