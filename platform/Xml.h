#pragma once
// The xml module: a small reader over TinyXML for the framework's settings files.
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlLimits.h"
