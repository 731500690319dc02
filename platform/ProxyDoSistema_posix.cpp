/*
 * Outside Windows no chooser is given, leaving libcurl's environment variables to decide.
 */
#include "platform/ProxyDoSistema.h"

TEscolherProxy EscolhedorDeProxyDoSistema() {
    return {};
}
