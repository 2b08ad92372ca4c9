#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Neither the list nor any of its groups is empty.
using UrlGroups = std::vector<std::vector<std::wstring>>;

// The groups of data\speedtest.dat under the host's folder, else one with the settings' addresses.
UrlGroups LoadSpeedTestUrls();

// The download threads take the groups in turn, and each picks from its group by rand().
const std::wstring& PickSpeedTestUrl(const UrlGroups& groups, size_t thread_index);
