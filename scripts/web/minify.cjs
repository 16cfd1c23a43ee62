// Shrinks the module's script after the build: every name of its own shortened and the dead code
// dropped, where the build alone only takes the spaces out (12 kB less brotli). Names the page's
// other scripts and tests reach from outside stay as they are, and stay even where the script
// itself no longer uses them.
//   node minify.cjs SCRIPT.js      (in place; NODE_PATH must find Debian's terser)
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const outside = ['Module', 'FS', 'IDBFS', 'ENV', 'GL', 'SDL2', 'ccall', 'addRunDependency', 'removeRunDependency',
  'UTF8ToString', 'stringToUTF8', 'HEAP8', 'HEAPU8', 'HEAP16', 'HEAPU16', 'HEAP32', 'HEAPU32', 'HEAPF32', 'HEAPF64'];

(async () => {
  const file = process.argv[2];
  const result = await minify(fs.readFileSync(file, 'utf8'), {
    toplevel: true,
    compress: { toplevel: true, top_retain: outside, passes: 2 },
    mangle: { toplevel: true, reserved: outside },
  });
  if (!result.code) throw new Error('terser gave nothing for ' + file);
  fs.writeFileSync(file, result.code);
})().catch(e => { console.error(e); process.exit(1); });
