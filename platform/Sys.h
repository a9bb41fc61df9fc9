#pragma once
// The system-services module: files, mappings, paths, special folders, the
// module, threads, events, waits, critical sections, mutexes, the clock,
// system information, debugger output and system messages.
#include "platform/sys/Clock.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/DebugOutput.h"
#include "platform/sys/Event.h"
#include "platform/sys/File.h"
#include "platform/sys/FileMapping.h"
#include "platform/sys/FileSystem.h"
#include "platform/sys/FormatMessage.h"
#include "platform/sys/GlobalMemory.h"
#include "platform/sys/KernelHandle.h"
#include "platform/sys/LargeInteger.h"
#include "platform/sys/Module.h"
#include "platform/sys/Mutex.h"
#include "platform/sys/Path.h"
#include "platform/sys/Security.h"
#include "platform/sys/SpecialFolder.h"
#include "platform/sys/SysErrors.h"
#include "platform/sys/SystemInfo.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Wait.h"
