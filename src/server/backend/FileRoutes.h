// The calls and the addresses of the players' entity files (EntityFiles.h), and the title's data, which the rules
// give ("TitleData" of backend.json, texts by key). Each file call names the caller's own entity:
//
//   ListFiles          {"Entity": {"Id", "Type"}}                 -> {"Files": {name: {"Name", "Address",
//                                                                      "Checksum", "Modified", "Size"}}}
//   StartFileUploads   {"Entity", "FileNames": [name, ...]}       -> {"Uploads": [{"Name", "Address"}]}
//   FinishFileUploads  {"Entity", "FileNames"}                    -> {"Files": {...}}, the finished ones
//   AbortFileUploads   {"Entity", "FileNames"}                    -> {}
//
//   PUT /files/<entity>/<name>?upload=&expires=&signature=        the bytes, set aside until the upload finishes
//   GET /files/<entity>/<name>?expires=&signature=                the bytes of the stored copy
//
//   GetTitleData       {"Keys"?: [key, ...]}                      -> {"Data": {key: text}}, all keys without "Keys"
#pragma once

namespace Orvo::Server {

class BackendServer;

void MountFileRoutes(BackendServer& backend);

} // namespace Orvo::Server
