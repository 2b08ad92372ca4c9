#pragma once

#include <string>
#include <vector>

// What tells one network from another. Either text may be empty.
struct NetworkIdentity {
  std::wstring gateway;
  std::wstring dhcp_domain;
};

// Adapter ids, as in "{4D36E972-E325-11CE-BFC1-08002BE10318}", in the system's order.
std::vector<std::wstring> ListInternetAdapters();     // Needs Vista or later; starts COM.
std::vector<std::wstring> ListOperationalAdapters();  // Up, and with bytes received.

// What DHCP told the first of the adapters that was given a gateway.
NetworkIdentity ReadNetworkIdentity(const std::vector<std::wstring>& adapters);

// The network that the machine is attached to. May block: see YGatewayQuery.
NetworkIdentity FindActiveNetwork();
