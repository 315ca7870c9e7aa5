#pragma once

// Registers the resources compiled into the platform library, the string
// tables (":/strings/") and the pictures (":/images/"), with Qt's resource
// system. Every reader of those paths calls it first: a static library's
// resources are linked into a program only when some code names them.
// Cheap after the first call; safe on any thread.
void registerPlatformResources();
