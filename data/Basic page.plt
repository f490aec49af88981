<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<title>Page title</title>
</head>
<body>

<h1>Heading</h1>

<p>Write your first paragraph here.</p>

</body>
</html>
