#include "PackingApp.h"

wxIMPLEMENT_APP(PackingApp);
