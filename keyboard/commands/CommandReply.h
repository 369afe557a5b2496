#pragma once

#include "platform/core/CommandChannel.h"

// The reply and exit codes the command programs share.
using core::CommandReply;
using core::kBadArgument;
using core::kCommandFailed;
using core::kCommandOk;
using core::kDeviceRefused;
using core::kNoDevice;
using core::kProgramBusy;
