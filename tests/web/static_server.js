// A static file server for the site on 127.0.0.1 (tests only), with the
// types a browser insists on (application/wasm for streaming compilation).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// Serves `root` on a free port; resolves to {url, close(), setOffline(on),
// requests, offlineRequests}. While offline every request is recorded and
// its connection cut, as a phone without a network would see it: the
// browser's own offline emulation does not cover a service worker's fetches.
function serve(root, port = 0) {
  const base = path.resolve(root);
  const requests = [], offlineRequests = [];
  let offline = false;
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(base, name.endsWith('/') ? name + 'index.html' : name);
    if (offline) {
      offlineRequests.push(name);
      req.socket.destroy();
      return;
    }
    requests.push(name);
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      const sockets = new Set();
      server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        offlineRequests,
        setOffline: (on) => { offline = on; },
        close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(() => done()); }),
      });
    });
  });
}

module.exports = {serve};

if (require.main === module) {
  const root = process.argv[2] || '.';
  serve(root, parseInt(process.argv[3] || '8080', 10)).then((s) => console.log(`serving ${root} at ${s.url}`));
}
