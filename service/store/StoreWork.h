#pragma once

#include "service/http/ServiceReply.h"

#include <functional>

class ServiceStore;

// The part of a request's handling that needs the database; it runs where
// the store's connection lives.
using StoreWork = std::function<ServiceReply(ServiceStore &store)>;
