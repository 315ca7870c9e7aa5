#include "PlatformResources.h"

#include <QtGlobal>

// Outside any namespace, as Qt requires; the name is the resource file's.
static bool registerOnce()
{
    Q_INIT_RESOURCE(quillmark_resources);
    return true;
}

void registerPlatformResources()
{
    [[maybe_unused]] static const bool registered = registerOnce();
}
