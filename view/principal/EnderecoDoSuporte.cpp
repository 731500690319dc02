#include "view/principal/EnderecoDoSuporte.h"

#include "view/principal/TextosDaJanela.h"

std::string EnderecoDoSuporte(const TConfiguracao& config) {
    // Only the blanks are escaped; the shell hands the accented letter on as it is.
    return "https://" + config.HostDeMensagens + "/send?phone=" + config.TelefoneDoSuporte +
           "&text=" + kSaudacaoAoSuporte;
}
